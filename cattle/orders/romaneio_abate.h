#pragma once
// Romaneio de abate: the carcass weighings of one slaughter lot in weighing order, each head with its two
// half numbers, and the summary per species, class, typification and quality.
#include <QList>
#include <QString>

#include "platform/report/document.h"

namespace db {
class Connection;
}

namespace romaneio {

struct Carcaca {
    int sequencia = 0;
    QString banda1, banda2;  // half numbers, "0000"
    QString especie, classificacao, tipificacao, qualidade;
    double peso1 = 0, peso2 = 0;
    double total() const { return peso1 + peso2; }
};

struct Resumo {
    QString especie, classificacao, tipificacao, qualidade;
    double cabecas = 0, peso = 0;
    double media() const { return cabecas > 0 ? peso / cabecas : 0; }
};

struct Romaneio {
    QList<Carcaca> carcacas;
    QList<Resumo> resumo;  // grouped as the summary prints
    double cabecas = 0, peso = 0;
};

Romaneio carrega(db::Connection& conn, double idLote);
// The printable romaneio; its user line reads "Usuário: " and the database user.
report::Document documento(db::Connection& conn, double idLote);

}  // namespace romaneio
