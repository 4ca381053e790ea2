#pragma once

struct AppParts;

// Makes the shell close the system check's spelling panel when its last document window goes.
void AddSpellingPanel(AppParts& parts);
