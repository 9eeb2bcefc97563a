#pragma once
// The verbs of the headless command saude-quadros. Each returns the process exit status:
// 0 done, 1 error (Portuguese message on standard error), 2 wrong usage, 3 period refused.
#include <string>
#include <vector>

namespace cli {

// args: the words after the verb; iniFile: the --ini value or empty.
int demoCommand(const std::vector<std::string>& args);
int quadroCommand(const std::string& iniFile, const std::vector<std::string>& args);
int consultaCommand(const std::string& iniFile, const std::vector<std::string>& args);
int origemCommand(const std::string& iniFile, const std::vector<std::string>& args);

}  // namespace cli
