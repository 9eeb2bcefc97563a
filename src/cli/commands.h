#pragma once
// The verbs of the headless command saude-quadros. Each returns the process exit status:
// 0 done, 1 error (Portuguese message on standard error), 2 wrong usage, 3 period refused,
// 4 (verifica) some check fails.
#include <exception>
#include <string>
#include <vector>

namespace cli {

// args: the words after the verb; iniFile: the --ini value or empty.
int demoCommand(const std::vector<std::string>& args);
int quadroCommand(const std::string& iniFile, const std::vector<std::string>& args);
int consultaCommand(const std::string& iniFile, const std::vector<std::string>& args);
int verificaCommand(const std::string& iniFile, const std::vector<std::string>& args);
int anexoCommand(const std::string& iniFile, const std::vector<std::string>& args);
int origemCommand(const std::string& iniFile, const std::vector<std::string>& args);

// --tempo-limite SEGUNDOS of every verb: a statement running longer is cancelled (0: no limit).
void defineTempoLimite(int segundos);
int tempoLimite();

// Writes the Portuguese message of an error on standard error (line feeds only, with its "Detalhe:")
// and returns the exit status: 1, or 128 + signal when the run was interrupted.
int relataErro(const std::exception& e);

}  // namespace cli
