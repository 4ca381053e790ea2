#pragma once

#include "prefs/data.h"

#include <QString>

struct StyleRun;
class UberWriteable;

// The settings of one quiz, or the application-default settings that new quizzes copy:
// a Data store named "QuizSettings". The e-mail password is held in plain text only in
// memory ("EmailPassword"); the saved form holds it enciphered ("EncryptedEmailPassword")
// and the web quiz form only the key digits made from it ("EmailKey").
// Loading, password handling and copying tell no listener.
class QuizSettings : public Data
{
public:
    // A store made from a saved form (the empty text gives an empty store).
    explicit QuizSettings(const QString& savedForm);
    // Every key of the other settings, the plain password included.
    QuizSettings(const QuizSettings& other);

    // Reads the first QuizSettings element of a document text, or else the older
    // Options tag; with neither, the settings stay as they were. Values out of range are
    // not taken, as in FromString.
    virtual void HandleOpen(const QString& text);
    // Writes ToString and a line end; the web quiz form when the writer is an
    // enciphering file stream.
    virtual void HandleSave(UberWriteable& writer);
    // The store's XML form with the password replaced: enciphered (document and
    // preference form) or by its key digits (forWebQuiz). The store is left as it was.
    virtual QString ToString(bool forWebQuiz);
    // Merges the other settings' keys into this store; null changes nothing.
    virtual void Copy(const QuizSettings* other);
    // Merges a string form into the store and recovers the enciphered password; a
    // password that cannot be recovered is emptied and the user is told once. A setting whose
    // value no window could have given (SettingRanges) is not taken: the store keeps its own.
    virtual void FromString(const QString& text);

    // A run with empty text in the default font ("DefaultTextFont", else empty) and size
    // ("DefaultTextSize" read as an integer and bounded to 0-500, else 0); no further fallback.
    virtual StyleRun GetDefaultStyleRun() const;

    static QString xmlTag_Options();

private:
    QuizSettings();
    // Runs merge, then gives each setting that it left out of range what the store held before.
    template <typename Merge>
    void MergeSettingsInRange(Merge merge);
    void SetFromOptionsTag(const QString& tag);
    // Empties the password and tells the user once.
    void SetPasswordFromEnciphered(const QString& enciphered);
    void DropPassword();
};
