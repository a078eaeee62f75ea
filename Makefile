# Vorlane: `make run` installs what is needed, builds and starts the program;
# `make test` does the same and runs every test; `make test-sanitize` runs every test built with
# AddressSanitizer and UndefinedBehaviorSanitizer, stopping at the first report; `make bench` builds and runs the
# benchmarks.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test test-sanitize bench clean format format-check

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/vorlane

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

SANITIZE_BUILD = $(BUILD)-sanitize
SANITIZER_OPTIONS = halt_on_error=1:print_stacktrace=1
LEAK_OPTIONS = suppressions=$(CURDIR)/tests/sanitizer-suppressions.txt:print_suppressions=0

test-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLANE_ASAN=ON >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@cd $(SANITIZE_BUILD) && ASAN_OPTIONS=$(SANITIZER_OPTIONS) UBSAN_OPTIONS=$(SANITIZER_OPTIONS) \
		LSAN_OPTIONS=$(LEAK_OPTIONS) ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORLANE_BENCH=ON -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(BUILD)-bench -j $(JOBS)
	@bash scripts/run-benchmarks.sh $(BUILD)-bench

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-sanitize

# One format for every C and C++ source (.clang-format); CI fails on any difference.
SOURCES = $(shell git ls-files '*.cpp' '*.h' '*.c')

format: deps
	@clang-format -i $(SOURCES)

format-check: deps
	@clang-format --dry-run --Werror $(SOURCES)
