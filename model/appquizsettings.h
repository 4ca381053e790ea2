#pragma once

class QuizSettings;

// The application-default quiz settings: new quizzes copy them, and they remember the user's
// last choices for new data. The application registers its own store at start-up; until then
// (and in tests) a store of the model's own answers.
namespace AppQuizSettings {

QuizSettings& Get();
// Not owned; nullptr restores the model's own store.
void Register(QuizSettings* settings);

} // namespace AppQuizSettings
