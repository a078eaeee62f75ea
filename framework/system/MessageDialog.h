#pragma once
#include <QString>
#include <functional>

class QWidget;

// A question with up to three buttons: the action button (the default, pressed by Return), the
// cancel button and the alternate button, the last two shown only when asked for. Escape presses
// the cancel button unless `EscapePressesAlternate` is set. ShowModal answers the button pressed.
class MessageDialog {
public:
    enum class Icon { None, Note, Caution, Stop, Question };
    enum class Button { Action, Cancel, Alternate };

    QString Title;
    Icon IconKind = Icon::None;
    QString Message;
    QString Explanation;
    QString ActionCaption;
    QString CancelCaption;
    bool CancelVisible = false;
    QString AlternateCaption;
    bool AlternateVisible = false;
    bool EscapePressesAlternate = false;

    Button ShowModal(QWidget* parent = nullptr) const;

    // Replaces how questions are put (tests answer them instead of showing a window). Passing an
    // empty function restores the real dialog.
    using Presenter = std::function<Button(const MessageDialog&)>;
    static void SetPresenter(Presenter presenter);
};
