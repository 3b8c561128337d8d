#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace platform {

// One file-name dialog as the program asks for it.
struct FileDialogRequest {
    enum class Mode { OpenFiles, OpenFile, Save };
    Mode mode = Mode::OpenFile;
    QString title;
    // Name filters in Qt's form ("Hash File(*.hash)"); the first is selected.
    QStringList filters;
    // Appended to a saved name typed without an extension when the chosen
    // filter has no single "*.ext" pattern of its own to give one; "" for none.
    QString defaultSuffix;
};

struct FileDialogResult {
    // Full paths; empty when the dialog was cancelled.
    QStringList paths;
    // The chosen filter, counted from 1; 0 when cancelled.
    int filterIndex = 0;
};

// Shows the file dialog modally (a save dialog asks before it overwrites) and
// returns what was chosen, the chosen filter's suffix already applied.
FileDialogResult ShowFileDialog(QWidget* parent, const FileDialogRequest& request);

// Shows the folder browser; "" when cancelled or when the choice is not a local folder.
QString ShowFolderDialog(QWidget* parent, const QString& title);

struct FontDialogRequest {
    QFont initial;
    int minimumPointSize = 0;
    int maximumPointSize = 0;
};

// Shows the font chooser; nothing when cancelled. The size of the font
// returned lies within the request's limits.
std::optional<QFont> ShowFontDialog(QWidget* parent, const FontDialogRequest& request);

// The name with the suffix appended when its last component has no extension.
QString WithDefaultSuffix(const QString& path, const QString& suffix);
// The suffix a saved name gets under a filter: "md5" for "MD5 File(*.md5)",
// the request's default suffix for a filter of several or wild patterns.
QString SuffixOfFilter(const FileDialogRequest& request, int filterIndex);

// While set, dialogs are handed to these answerers instead of being shown, so
// that a test can answer them in place of a person. What an answerer returns
// goes through the same rules (suffix, size limits) as a person's choice.
struct DialogAnswerers {
    std::function<FileDialogResult(const FileDialogRequest&)> file;
    std::function<QString(const QString& title)> folder;
    std::function<std::optional<QFont>(const FontDialogRequest&)> font;
};
void SetDialogAnswerers(DialogAnswerers answerers);

} // namespace platform
