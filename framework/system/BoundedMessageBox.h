#pragma once
#include <QMessageBox>

class QGridLayout;
class QPlainTextEdit;

// The program's message box. Its text is plain text, never read as markup (texts carry file names
// and svn's output), and breaks its lines at CR as well (svn's output as the runner hands it). A
// text that would make the box taller than its share of the screen's available height (a long list,
// svn's long output) is shown in a read-only text area that scrolls instead, so the box and its
// buttons always lie on the screen and every line of the text can be reached and copied.
class BoundedMessageBox : public QMessageBox {
public:
    explicit BoundedMessageBox(QWidget* parent);

    // Sets the text, its line breaks made plain (LineBreaks).
    void SetMessage(const QString& text);
    // The text with its CR and CR LF line breaks as line feeds, which a box shows as line breaks.
    static QString LineBreaks(QString text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    int HeightBound() const;
    void ShowTextInArea();
    void MoveInGrid(QGridLayout& grid, QWidget* from, QWidget* to) const;

    QPlainTextEdit* m_TextArea = nullptr;
};
