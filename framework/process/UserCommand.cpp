#include "UserCommand.h"

#include <vector>

namespace {
// One entry per open scope, the innermost last: whether the user stopped a run of that command.
thread_local std::vector<bool> t_Stopped;
}

UserCommand::Scope::Scope() { t_Stopped.push_back(false); }

UserCommand::Scope::~Scope() { t_Stopped.pop_back(); }

void UserCommand::NoteStop()
{
    if (!t_Stopped.empty())
        t_Stopped.back() = true;
}

bool UserCommand::Stopped() { return !t_Stopped.empty() && t_Stopped.back(); }
