#pragma once
#include <QString>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

// A text field that serves the Edit menu's Select All itself: while it has the keyboard focus
// the item "EditSelectAll" is enabled, whatever the field holds (empty and read-only fields too),
// and choosing it selects the field's whole text. One line or several, as the window asks; the
// text control inside (Field) has the focus and gets the same object name as the field. In the
// Tab chain the field stands just before its text control and hands the focus on to it, so a
// window that changes the order moves other controls around the two, never the text control alone.
class EditFieldEx : public QWidget {
    Q_OBJECT

public:
    EditFieldEx(QWidget* parent, const QString& name, bool multiLine);

    QString Text() const;
    void SetText(const QString& text);
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    // The selection's start and length in characters.
    int SelStart() const;
    int SelLength() const;
    // Selects the whole text (an empty field gets an empty selection at 0).
    void SelectAll();
    // The handler of the menu item "EditSelectAll": selects all and answers true (handled).
    bool EditSelectAll_Action();

    // The text control: a QLineEdit or a QPlainTextEdit.
    QWidget* Field() const;
    QLineEdit* LineField() const { return m_Line; }
    QPlainTextEdit* TextField() const { return m_Text; }

signals:
    // The text changed, by the user or by SetText.
    void TextChange();

private:
    QLineEdit* m_Line = nullptr;
    QPlainTextEdit* m_Text = nullptr;
};
