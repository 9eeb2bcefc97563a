#pragma once
// One demo installation for the whole test run: a fiscal year 2019 whose journal stops at the end
// of September (so the fourth quarter is refused), a connection module on it, and helpers that
// record the message boxes and previews instead of showing them.
#include <QString>
#include <QStringList>
#include <vector>

#include "controls/mensagem.h"

namespace teste {

inline constexpr int kAno = 2019;

QString pastaDemo();     // the installation folder
QString arquivoIni();    // its VELT.INI
QString nomeEntidade();  // CADCLI.CLNT1 of the demo

// Records every message box while alive.
class Mensagens {
public:
    Mensagens();
    ~Mensagens();
    std::vector<controls::Mensagem> vistas;
    QString ultima() const { return vistas.empty() ? QString() : vistas.back().texto; }
};

// Processes events until the predicate holds (or about fifteen seconds have passed).
bool espera(const std::function<bool()>& condicao);

}  // namespace teste

// Readable QStrings in failure messages.
#include <ostream>
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE
