#pragma once
#include <QString>

// Where the svn client lives: the folder every command line names the client in. The settings
// document publishes its SubversionPath here whenever it is read or changed, so a command line can
// be built without a settings object at hand (the command builders are static).
namespace SvnClient {

// The folder, ending in "/" ("/usr/bin/" until the settings name one).
QString Folder();
void SetFolder(const QString& folder);
// The client's path as one quoted shell word.
QString Word();

}
