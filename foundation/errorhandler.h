#pragma once

#include <cstdint>

class ErrorListenerSentry;
class QString;
struct FileFailure;

// Typed problems found deep inside a load or paste, recorded by the registered sentries
// and told once when the guarded operation ends.
namespace ErrorHandler {

enum class ErrorType : std::int32_t {
    None = 0,
    // A pasted question names its media by full path and the media table refused the file.
    PasteMediaNotCopied = 1,
    // A question names a media index past the end of the quiz's media table.
    MediaIndexOutOfRange = 2,
    // A media file of the document being read could not be copied into the temporary folder;
    // reported with the failure that says why.
    MediaNotCopied = 3,
    // The same because the quiz's temporary folder could not be made; reported with the failure
    // to make it.
    TempFolderNotMade = 4,
    // A media folder or file of the document being read is a symbolic link, which is never
    // followed; reported with the link.
    MediaLinkRefused = 5,
};

// Appends the sentry to the registered list (not owned).
void AddErrorListener(ErrorListenerSentry* sentry);
// Removes the first occurrence of the sentry; nothing when it is not registered.
void RemoveErrorListener(ErrorListenerSentry* sentry);
// Gives every registered sentry the type, in registration order; dropped when none is.
void ReportError(ErrorType type);
// The same for a problem with a cause: every registered sentry also gets the failure.
void ReportFailure(ErrorType type, const FileFailure& failure);
// Gives every registered sentry the link that was not followed, as MediaLinkRefused.
void ReportRefusedLink(const QString& link);

} // namespace ErrorHandler
