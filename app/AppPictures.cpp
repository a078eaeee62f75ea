// The toolbar pictures that the main window and the repository browser share, each composed from
// its image and mask at its first request and answered from the application object thereafter.
#include "App.h"
#include "app/images/Images.h"
#include "app/images/ToolbarPicture.h"

Picture App::GetNewFolderIcon()
{
    if (!m_NewFolderIcon)
        m_NewFolderIcon = Images::ComposeToolbarPicture(Images::NewFolderPicture(), Images::NewFolderMaskPicture());
    return m_NewFolderIcon;
}

Picture App::GetDeleteIcon()
{
    if (!m_DeleteImage)
        m_DeleteImage = Images::ComposeToolbarPicture(Images::DeleteImage(), Images::DeleteImageMask());
    return m_DeleteImage;
}

Picture App::GetRefreshIcon()
{
    if (!m_RefreshImage)
        m_RefreshImage = Images::ComposeToolbarPicture(Images::RefreshView(), Images::RefreshViewMask());
    return m_RefreshImage;
}

Picture App::GetTagIcon()
{
    if (!m_TagIcon)
        m_TagIcon = Images::ComposeToolbarPicture(Images::TagPicture(), Images::TagMaskPicture());
    return m_TagIcon;
}

Picture App::ComposeLogsIcon()
{
    return Images::ComposeToolbarPicture(Images::ShowLogsIcon(), Images::ShowLogsIconMask());
}
