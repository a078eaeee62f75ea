#pragma once
#include <QString>
#include <functional>

// Opens an address in the user's default web browser.
void OpenUrl(const QString& address);

// Replaces how OpenUrl opens an address (tests record the addresses instead of starting a browser).
// Passing an empty function restores the desktop's browser.
using UrlOpener = std::function<void(const QString&)>;
void SetUrlOpener(UrlOpener opener);
