#pragma once
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace ItemDialogTest {

// The control of that name and kind in `window`; a failure when there is none.
template <typename T>
T* Control(const QWidget& window, const char* name)
{
    auto* control = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// Runs `script` once the window's modal loop runs, then shows it with `show` (which returns
// when the window has closed).
inline void RunModal(QWidget& window, const std::function<void()>& show, std::function<void()> script)
{
    QTimer::singleShot(0, &window, std::move(script));
    show();
}

// Saves what `window` shows into the test output folder.
inline void SaveScreenshot(QWidget& window, const QString& fileName)
{
    window.show();
    QApplication::processEvents();
    const QString folder = qEnvironmentVariable("TEST_OUTPUT_DIR");
    ASSERT_FALSE(folder.isEmpty());
    QDir().mkpath(folder);
    EXPECT_TRUE(window.grab().toImage().save(QDir(folder).filePath(fileName)));
}

// Every label, button and check box shows its whole caption.
void ExpectCaptionsFit(const QWidget& window);

} // namespace ItemDialogTest
