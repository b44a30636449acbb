// The user's guide that ships beside the program (help/index.html), opened in the desktop's
// browser at one of its sections: Help Topics opens it whole, a dialog's Help button at the
// dialog's section.
#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>

// Opens a URL in the desktop's browser: QDesktopServices, by way of LeadingPage, unless a test
// installed its own, which is given the URL itself.
using THelpOpener = std::function<bool(const QUrl&)>;
// Installs the opener (an empty one gives back the desktop's); answers the previous one.
THelpOpener SetHelpOpener(THelpOpener opener);

// The guide's file in the program folder's "help" folder.
QString UserGuidePath();
// A page of its own in the private temporary folder that leads a browser to the URL, fragment and
// all: the desktop's launchers hand a local file to the browser as a path, without its fragment.
// The URL itself when it has no fragment or the page cannot be written.
QUrl LeadingPage(const QUrl& target);
// Opens the file of the "help" folder at the section (none for an empty one); false when the
// file is missing or the browser could not be started.
bool OpenHelpFile(const QString& fileName, const QString& section);
// Opens the guide at the section; when it cannot, says that the topic does not exist.
void OpenUserGuide(const QString& section);
