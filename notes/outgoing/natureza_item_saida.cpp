#include "notes/outgoing/natureza_item_saida.h"

#include <QVBoxLayout>

#include "notes/incoming/entrada_dialogos.h"
#include "notes/incoming/notas_entrada_item_base.h"
#include "notes/outgoing/campos_item_saida.h"
#include "notes/outgoing/painel_tributos_item.h"
#include "platform/db/connection.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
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

void reavaliaDifalDepois(TPainelTributosItem& painel, const std::function<void()>& saida) {
    try {
        saida();
    } catch (...) {
        try {
            painel.habilitarDIFAL();
        } catch (...) {
        }
        throw;
    }
    painel.habilitarDIFAL();
}

QVariant pesquisaNaturezaSaida(IDetalheItensSaida& detalhe, double sequencialNotaSaida, int colunaPadrao,
                               bool nomeSemFiltro) {
    const QString ufParceiro = detalhe.ufClienteFornecedor(sequencialNotaSaida);
    // The in-state list names its first column "Nome", the other restricted ones "Descrição"; the
    // unrestricted list as its editor asks.
    QString coluna = nomeSemFiltro ? QString("Nome") : QString::fromUtf8("Descrição"), filtro;
    if (detalhe.validaCfop() == 1) {
        const bool mesmo = detalhe.notaSaida().fieldByName("UF_EMPRESA").value().toString() == ufParceiro;
        coluna = mesmo ? QString("Nome") : QString::fromUtf8("Descrição");
        filtro = mesmo                ? " AND TIPO_NATUREZA = 'DE'"
                 : ufParceiro == "EX" ? " AND TIPO_NATUREZA = 'EI'"
                                      : " AND TIPO_NATUREZA = 'FE'";
    }
    return pesquisaEntrada("SELECT /*6754*/ NOME AS \"" + coluna +
                               "\", CODIGO_NATUREZA_OPERACAO AS \"Código\" FROM KORVA_MAT.NATUREZA_OPERACAO\n"
                               " WHERE OPERACAO = 'S'" +
                               filtro + " ORDER BY NOME",
                           2, colunaPadrao, 1);
}

GrupoTributacao montaGrupoTributacao(QWidget* janela, QBoxLayout* corpo, db::DataSource* itens,
                                     IDetalheItensSaida& detalhe, const char* nomeEdit, const QString& rotulo,
                                     const char* coluna, const char* nomeBotao, int colunaPadrao) {
    GrupoTributacao g;
    g.grupo = new ui::GroupBox(janela, "GroupTributacao", QString::fromUtf8("Tributação"));
    corpo->addWidget(g.grupo, 1);
    QVBoxLayout* t = colunaDe(g.grupo);
    QHBoxLayout* l = ui::addRow(t);
    g.natureza = campoItem(l, g.grupo, itens, nomeEdit, rotulo, coluna);
    g.botao = botaoItem(l, g.grupo, nomeBotao);
    g.nome = textoItem(l, g.grupo, itens, "DBTextNatureza", "DESCRICAO_NATUREZA_OPERACAO");
    g.paginas = new ui::PageControl(g.grupo, "PageControl1");
    t->addWidget(g.paginas, 1);
    ui::DBEdit* edit = g.natureza;
    const QString col = coluna;
    g.botao->onClick = [itens, &detalhe, edit, col, colunaPadrao](QObject*) {
        if (edit->isEnabled() && edit->isVisible()) edit->setFocus();
        db::Query& item = *itens->dataSet();
        const QVariant v =
            pesquisaNaturezaSaida(detalhe, item.fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat(), colunaPadrao);
        if (v.isNull()) return;
        if (item.state() != db::DataSetState::Edit && item.state() != db::DataSetState::Insert) item.edit();
        item.fieldByName(col).setValue(v);
        if (edit->onExit) edit->onExit(edit);
    };
    teclaF3(g.natureza, g.botao);
    return g;
}
