#pragma once

// What the user stopped. The handling of one event (a click, a key, a menu item, a queued step of a
// window's opening) is one command of the user, and a command may run svn several times in a row.
// When the user stops one of those runs, the command is to run no more: the runner notes the stop
// for the current command, and every later run of that command answers at once without starting a
// process. The host application opens a Scope around every event it delivers. Events delivered
// while a command waits (in a modal window that it opened, say) are commands of their own, with
// scopes of their own, so a stop ends nothing but the command it was made in.
class UserCommand {
public:
    // One command, from its start to its end. Scopes nest; the innermost one is the current command.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    // The user stopped a run of the current command. Outside every scope nothing is remembered.
    static void NoteStop();
    // The user has stopped a run of the current command.
    static bool Stopped();
};
