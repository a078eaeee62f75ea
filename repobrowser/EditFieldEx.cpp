/*
 * Wraps exactly one text control, chosen in the constructor: m_Line for one line, m_Text for
 * several, with the other staying null, and every accessor branches on which one is set. The
 * change signals of both controls are forwarded as TextChange, and the field's own menu handlers
 * serve Select All.
 */
#include "EditFieldEx.h"

#include "app/MainMenuBar.h"
#include "app/MenuHandlers.h"
#include "framework/ui/Widgets.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

EditFieldEx::EditFieldEx(QWidget* parent, const QString& name, bool multiLine) : QWidget(parent)
{
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (multiLine) {
        m_Text = new QPlainTextEdit(this);
        // The bar always shows, so the text width does not change once the text outgrows the
        // visible lines.
        m_Text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        connect(m_Text, &QPlainTextEdit::textChanged, this, &EditFieldEx::TextChange);
    } else {
        m_Line = new QLineEdit(this);
        connect(m_Line, &QLineEdit::textChanged, this, &EditFieldEx::TextChange);
    }
    Field()->setObjectName(name);
    layout->addWidget(Field());
    // Focus given to the field passes on to its text control.
    setFocusProxy(Field());
    // The layout then sizes the field as it would the bare control.
    setSizePolicy(Field()->sizePolicy());

    // The menu bar asks the focused control and the controls holding it, so the field's handler
    // serves while its text control has the focus.
    MenuHandlers& handlers = MenuHandlers::Of(this);
    handlers.Bind(QStringLiteral("EditSelectAll"), [this] { return EditSelectAll_Action(); });
    // Enables the item unconditionally; the field's content and read-only state play no part.
    handlers.SetEnableMenuItems([] {
        if (MenuItem* item = MainMenuBar().Item(QStringLiteral("EditSelectAll")))
            item->setEnabled(true);
    });
}

QWidget* EditFieldEx::Field() const
{
    if (m_Line)
        return m_Line;
    return m_Text;
}

QString EditFieldEx::Text() const { return m_Line ? m_Line->text() : Widgets::TypedText(*m_Text); }

void EditFieldEx::SetText(const QString& text)
{
    if (m_Line)
        m_Line->setText(text);
    else
        m_Text->setPlainText(text);
}

bool EditFieldEx::ReadOnly() const { return m_Line ? m_Line->isReadOnly() : m_Text->isReadOnly(); }

void EditFieldEx::SetReadOnly(bool readOnly)
{
    if (m_Line)
        m_Line->setReadOnly(readOnly);
    else
        m_Text->setReadOnly(readOnly);
}

int EditFieldEx::SelStart() const
{
    if (m_Line)
        return m_Line->hasSelectedText() ? m_Line->selectionStart() : m_Line->cursorPosition();
    return m_Text->textCursor().selectionStart();
}

int EditFieldEx::SelLength() const
{
    if (m_Line)
        return static_cast<int>(m_Line->selectedText().size());
    const QTextCursor cursor = m_Text->textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void EditFieldEx::SelectAll()
{
    if (m_Line) {
        m_Line->setSelection(0, static_cast<int>(m_Line->text().size()));
        // setSelection on empty text selects nothing, so the cursor is placed at 0 explicitly.
        if (m_Line->text().isEmpty())
            m_Line->setCursorPosition(0);
    } else {
        m_Text->selectAll();
    }
}

bool EditFieldEx::EditSelectAll_Action()
{
    SelectAll();
    return true;
}
