#pragma once

struct AppParts;

// Makes the shell's parts build the media viewer and the Shift+Open file browser of this folder.
void AddMediaWindows(AppParts& parts);
