#include "model/appquizsettings.h"

#include "prefs/quizsettings.h"

namespace AppQuizSettings {
namespace {
QuizSettings*& Registered()
{
    static QuizSettings* settings = nullptr;
    return settings;
}
} // namespace

QuizSettings& Get()
{
    if (QuizSettings* settings = Registered())
        return *settings;
    static QuizSettings fallback{QString()};
    return fallback;
}

void Register(QuizSettings* settings)
{
    Registered() = settings;
}

} // namespace AppQuizSettings
