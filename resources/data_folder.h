// Where the show's data folder is, decided once at start-up by each program:
// data/ in the working directory when there is one (as always), otherwise the
// installed folder, ../share/tessaline/data relative to the executable's own
// folder. The readers take the paths built from it.
#pragma once
#include <string>

// The folder data files are opened in; "data" until LocateDataFolder runs,
// so code that never calls it (the tests) reads data/ in its working directory.
extern std::string dataFolder;

// Chooses dataFolder. False when neither place holds a data folder; dataFolder
// is then left as "data", so every read fails as it did before and the
// messages name both places.
bool LocateDataFolder();

// dataFolder + "/" + name.
std::string DataPath(const char* name);

// The places name was looked for, for a message: one absolute path, or two
// joined with " and " when no data folder was found.
std::string DataPlacesSearched(const char* name);

// The installed data folder for an executable in exeFolder (lexically
// normalised, no trailing slash).
std::string InstalledDataFolder(const std::string& exeFolder);
