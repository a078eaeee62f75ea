#pragma once
class QWidget;

// Window calls that the windows make on themselves when they open. Each answers a status code,
// 0 for success; callers may ignore it.
namespace MacOS {

// The look of a window with a toolbar (title bar and toolbar drawn as one, no separator line,
// the whole window taking mouse events). Qt windows on the Linux desktop already look and behave
// that way, so there is nothing to change; kept so every window states its wish in one place.
int ChangeWindowAttributes(QWidget* window, int setAttributes, int clearAttributes);

// The one modality kind the windows use: modal to the parent window only.
constexpr int kWindowModalityWindowModal = 3;
// Status code of an unknown modality kind.
constexpr int kParameterError = -50;

// kWindowModalityWindowModal makes `window` a dialog that blocks `parentWindow` only, the
// program's other windows staying usable; any other kind answers kParameterError and changes
// nothing. A missing window or parent is a programming error: throws std::invalid_argument,
// which ends in the unexpected-error message.
int SetWindowModality(QWidget* window, int modalityKind, QWidget* parentWindow);

}
