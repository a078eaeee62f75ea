/*
 * Shows a MessageDialog through a replaceable presenter kept in a function-local static, or, while
 * that is empty, as a modal BoundedMessageBox built from the dialog's fields, and maps the button
 * clicked back to a Button.
 */
#include "MessageDialog.h"
#include "BoundedMessageBox.h"

#include <QApplication>
#include <QPushButton>

namespace {

MessageDialog::Presenter& CurrentPresenter()
{
    static MessageDialog::Presenter presenter;
    return presenter;
}

// Icon::None falls through to no icon.
QMessageBox::Icon BoxIcon(MessageDialog::Icon icon)
{
    switch (icon) {
    case MessageDialog::Icon::Note:
        return QMessageBox::Information;
    case MessageDialog::Icon::Caution:
        return QMessageBox::Warning;
    case MessageDialog::Icon::Stop:
        return QMessageBox::Critical;
    case MessageDialog::Icon::Question:
        return QMessageBox::Question;
    case MessageDialog::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

MessageDialog::Button MessageDialog::ShowModal(QWidget* parent) const
{
    if (CurrentPresenter())
        return CurrentPresenter()(*this);

    // Without a parent, the active window, if any, carries the box.
    BoundedMessageBox box(parent ? parent : QApplication::activeWindow());
    box.setWindowTitle(Title.isEmpty() ? QApplication::applicationDisplayName() : Title);
    box.setIcon(BoxIcon(IconKind));
    box.SetMessage(Message);
    box.setInformativeText(BoundedMessageBox::LineBreaks(Explanation));
    QPushButton* action = box.addButton(ActionCaption, QMessageBox::AcceptRole);
    QPushButton* cancel = CancelVisible ? box.addButton(CancelCaption, QMessageBox::RejectRole) : nullptr;
    QPushButton* alternate = AlternateVisible ? box.addButton(AlternateCaption, QMessageBox::DestructiveRole) : nullptr;
    box.setDefaultButton(action);
    // Escape goes to the alternate button only when it is both asked for and shown; otherwise it
    // goes to cancel, and with neither shown, to the action button.
    QPushButton* escape = EscapePressesAlternate && alternate ? alternate : cancel;
    box.setEscapeButton(escape ? escape : action);
    box.exec();
    // The null checks keep a null clickedButton from matching a button that was never added; every
    // other case answers Action.
    if (box.clickedButton() == cancel && cancel)
        return Button::Cancel;
    if (box.clickedButton() == alternate && alternate)
        return Button::Alternate;
    return Button::Action;
}

void MessageDialog::SetPresenter(Presenter presenter) { CurrentPresenter() = std::move(presenter); }
