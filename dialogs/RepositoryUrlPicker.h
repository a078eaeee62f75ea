#pragma once
#include <QString>
#include <functional>
#include <memory>

class LocalRoot;
class QWidget;

// What the user chose in the repository browser opened as a URL picker.
struct RepositoryUrlChoice {
    // True only when the browser was closed with its OK button.
    bool ModalResult = false;
    // The URL of the folder selected when OK was pressed, as svn reads it (percent-encoded), so it
    // goes to svn as it is and reads the same when typed.
    QString SelectedPath;
    // The revision the browser showed when it closed, -1 for HEAD.
    int Revision = -1;
};

// Opens the repository browser on `url` at `revision` (-1: HEAD), listing with the working copy's
// credentials and modal to `parent`'s window, and answers the choice once it has closed.
RepositoryUrlChoice PickRepositoryUrl(QWidget* parent, const QString& url, int revision,
                                      const std::shared_ptr<LocalRoot>& root);

// Replaces the browser that PickRepositoryUrl opens (tests answer with a scripted choice).
// Passing an empty function restores the real browser.
using RepositoryUrlPicker = std::function<RepositoryUrlChoice(QWidget* parent, const QString& url, int revision,
                                                              const std::shared_ptr<LocalRoot>& root)>;
void SetRepositoryUrlPicker(RepositoryUrlPicker picker);
