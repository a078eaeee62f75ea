/*
 * The attribute call changes nothing; modality accepts only the window-modal kind and hands the
 * pair to MakeWindowModal.
 */
#include "MacOS.h"

#include "framework/system/WindowModality.h"

namespace MacOS {

int ChangeWindowAttributes(QWidget*, int, int) { return 0; }

int SetWindowModality(QWidget* window, int modalityKind, QWidget* parentWindow)
{
    if (modalityKind != kWindowModalityWindowModal)
        return kParameterError;
    MakeWindowModal(window, parentWindow);
    return 0;
}

}
