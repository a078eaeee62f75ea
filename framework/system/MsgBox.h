#pragma once
#include <QString>
#include <functional>

// A modal message box with one text and an OK button.
void MsgBox(const QString& text);

// Replaces how MsgBox presents its text (tests record the texts instead of showing a window).
// Passing an empty function restores the real message box.
using MsgBoxPresenter = std::function<void(const QString&)>;
void SetMsgBoxPresenter(MsgBoxPresenter presenter);
