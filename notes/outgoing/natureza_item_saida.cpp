#include "notes/outgoing/natureza_item_saida.h"

#include "notes/incoming/entrada_dialogos.h"
#include "notes/outgoing/painel_tributos_item.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

NaturezaSaida validaNaturezaSaida(IDetalheItensSaida& detalhe, ui::DBEdit* edit, const QVariant& codigo,
                                  double sequencialNotaSaida) {
    auto recusa = [edit](const char* texto) {
        ui::showMessage(QString::fromUtf8(texto), ui::MessageKind::Error);
        if (edit && edit->isEnabled() && edit->isVisible()) edit->setFocus();
        throw ui::Abort();
    };
    const QString ufParceiro = detalhe.ufClienteFornecedor(sequencialNotaSaida);
    const db::ResultSet rs = db::defaultDatabase()->connection().select(
        "SELECT TIPO_NATUREZA, NOME, OPERACAO FROM KORVA_MAT.NATUREZA_OPERACAO\n"
        " WHERE CODIGO_NATUREZA_OPERACAO = :C AND OPERACAO = 'S'",
        {{"C", codigo}});
    if (rs.rows.isEmpty()) recusa("Natureza de Operação inexistente !");
    const NaturezaSaida n{rs.rows[0].value(0).toString(), rs.rows[0].value(1).toString(),
                          rs.rows[0].value(2).toString()};
    if (detalhe.validaCfop() == 1) {
        const QString ufEmpresa = detalhe.notaSaida().fieldByName("UF_EMPRESA").value().toString();
        if (ufEmpresa == ufParceiro && n.tipo != "DE")
            recusa("Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!");
        if (ufParceiro == "EX" && n.tipo != "EI")
            recusa("Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !");
        if (ufEmpresa != ufParceiro && n.tipo != "FE" && ufParceiro != "EX")
            recusa("Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!");
    }
    return n;
}

QVariant pesquisaNaturezaSaida(IDetalheItensSaida& detalhe, double sequencialNotaSaida) {
    const QString ufParceiro = detalhe.ufClienteFornecedor(sequencialNotaSaida);
    QString coluna = "Nome", filtro;
    if (detalhe.validaCfop() == 1) {
        const bool mesmo = detalhe.notaSaida().fieldByName("UF_EMPRESA").value().toString() == ufParceiro;
        if (!mesmo) coluna = QString::fromUtf8("Descrição");
        filtro = mesmo                ? " AND TIPO_NATUREZA = 'DE'"
                 : ufParceiro == "EX" ? " AND TIPO_NATUREZA = 'EI'"
                                      : " AND TIPO_NATUREZA = 'FE'";
    }
    return pesquisaEntrada("SELECT /*6754*/ NOME AS \"" + coluna +
                               "\", CODIGO_NATUREZA_OPERACAO AS \"Código\" FROM KORVA_MAT.NATUREZA_OPERACAO\n"
                               " WHERE OPERACAO = 'S'" +
                               filtro + " ORDER BY NOME",
                           2, 1, 1);
}
