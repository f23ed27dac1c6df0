#include "edoc/manager/tx2.h"

#include "framework/korva.h"
#include "platform/db/query.h"

namespace edoc::manager {

void adicionarCamposTX2(QStringList& linhas, db::Query& query) {
    const int colunas = query.fieldCount();
    if (colunas < 2) return;
    linhas.reserve(linhas.size() + colunas - 1);
    for (int i = 0; i < colunas - 1; ++i) {
        db::Field& campo = query.field(i);
        if (campo.isNull()) continue;
        // The line made in one piece: a document has hundreds of them.
        const QString& nome = campo.fieldName();
        const QString valor = TextoEmUmaLinha(campo.asString());
        QString linha;
        linha.reserve(nome.size() + 1 + valor.size());
        linha.append(nome).append(u'=').append(valor);
        linhas.append(std::move(linha));
    }
}

qint64 gerarNumeroLote(QStringList& linhas) {
    const qint64 numero = qint64(ProximoSequencial("korva_nfe.sq_numero_lote"));
    linhas << "NumLote=" + QString::number(numero);
    return numero;
}

}  // namespace edoc::manager
