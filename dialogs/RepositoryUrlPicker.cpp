/*
 * Opens the repository browser modally and turns its result into a RepositoryUrlChoice, unless a
 * replacement picker has been set. The replacement is one function-local static that both
 * functions share.
 */
#include "RepositoryUrlPicker.h"

#include "engine/RepositoryUrl.h"
#include "repobrowser/frmRespositoryBrowser.h"

namespace {
RepositoryUrlPicker& Picker()
{
    static RepositoryUrlPicker picker;
    return picker;
}
} // namespace

RepositoryUrlChoice PickRepositoryUrl(QWidget* parent, const QString& url, int revision,
                                      const std::shared_ptr<LocalRoot>& root)
{
    // An empty function tests false, so the real browser opens.
    if (Picker())
        return Picker()(parent, url, revision, root);
    frmRespositoryBrowser browser(parent, url, revision, root);
    browser.ShowModal();
    RepositoryUrlChoice choice;
    choice.ModalResult = browser.ModalResult;
    // The browser holds its URLs decoded; what leaves it for svn is encoded again.
    choice.SelectedPath = RepositoryUrl::ForSvn(browser.SelectedPath);
    choice.Revision = browser.Revision();
    return choice;
}

void SetRepositoryUrlPicker(RepositoryUrlPicker picker) { Picker() = std::move(picker); }
