#pragma once
// A statement row table as the report engine reads it: the MemTable's rows in their current order,
// numbers as numbers, texts as UTF-8, dates as DD/MM/AAAA.
#include <QHash>
#include <QString>

#include "db/mem_table.h"
#include "print/value.h"

namespace reports {

class DadosTabela : public print::DataSource {
public:
    explicit DadosTabela(const db::MemTable& tabela);
    int rowCount() const override;
    print::Value value(int row, const QString& field) const override;

    static print::Value converte(const db::Value& v);

private:
    const db::MemTable& tabela_;
    QHash<QString, int> colunas_;
};

}  // namespace reports
