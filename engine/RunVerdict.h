#pragma once

// Whether a run of svn did what it was asked, as the runner tells it: by svn's exit status, or by
// the runner's own end of the run (a stop, a wait for input, a failed login, a run that never
// started). What the output begins with decides nothing: svn prints values as they are.
enum class RunVerdict { Succeeded, Failed };
