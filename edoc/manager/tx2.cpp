#include "edoc/manager/tx2.h"

#include "framework/korva.h"
#include "platform/db/query.h"

namespace edoc::manager {

void adicionarCamposTX2(QStringList& linhas, db::Query& query) {
    const int colunas = query.fieldCount();
    if (colunas < 2) return;
    for (int i = 0; i < colunas - 1; ++i) {
        db::Field& campo = query.field(i);
        if (campo.isNull()) continue;
        linhas << campo.fieldName() + "=" + TextoEmUmaLinha(campo.asString());
    }
}

qint64 gerarNumeroLote(QStringList& linhas) {
    const qint64 numero = qint64(ProximoSequencial("korva_nfe.sq_numero_lote"));
    linhas << "NumLote=" + QString::number(numero);
    return numero;
}

}  // namespace edoc::manager
