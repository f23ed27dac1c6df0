#include "notes/outgoing/notas_fiscais_faturamento_itens_detalhe.h"

#include <QVBoxLayout>
#include <cmath>

#include "framework/korva.h"
#include "notes/incoming/item_ibscbs.h"
#include "notes/incoming/notas_entrada_item_base.h"
#include "notes/outgoing/campos_item_saida.h"
#include "notes/outgoing/natureza_item_saida.h"
#include "notes/outgoing/painel_tributos_item.h"
#include "notes/standalone/pesquisas_item.h"
#include "platform/db/connection.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }

}  // namespace

TF_NotasFiscaisFaturamentoItensDetalhe::TF_NotasFiscaisFaturamentoItensDetalhe(QWidget* owner,
                                                                               db::DataSource* itens,
                                                                               IDetalheItensSaida& detalhe)
    : TF_DetailGrid5(owner, "F_NotasFiscaisFaturamentoItensDetalhe"), itens_(itens), detalhe_(detalhe) {
    setCaption(QString::fromUtf8("Detalhes Item Saída - Faturamento"));
    B_Novo->setVisible(false);

    PanelProduto = new ui::Panel(this, "PanelProduto");
    Corpo->addWidget(PanelProduto);
    QVBoxLayout* c = colunaDe(PanelProduto);
    QHBoxLayout* l = ui::addRow(c);
    DBEdit1 = campoItem(l, PanelProduto, itens, "DBEdit1", "Produto", "CODIGO_PRODUTO");
    b_produto = botaoItem(l, PanelProduto, "b_produto");
    DBTextDescricao = textoItem(l, PanelProduto, itens, "DBTextDescricao", "DESCRICAO_PRODUTO");
    l = ui::addRow(c);
    DBEdit3 = campoItem(l, PanelProduto, itens, "DBEdit3", "Quantidade", "QUANTIDADE");
    DBEdit4 =
        campoItem(l, PanelProduto, itens, "DBEdit4", QString::fromUtf8("Valor Unitário"), "VALOR_UNITARIO");
    DBEdit2 = campoItem(l, PanelProduto, itens, "DBEdit2", "Peso", "PESO");
    MovrenDBRadioGroup1 = new ui::DBRadioGroup(PanelProduto, "MovrenDBRadioGroup1");
    MovrenDBRadioGroup1->setItems({"Peso", "Unidade"});
    MovrenDBRadioGroup1->setValues({"P", "U"});
    MovrenDBRadioGroup1->bind(itens, "TIPO_UNIDADE_MEDIDA");
    l->addWidget(MovrenDBRadioGroup1);
    for (QWidget* w :
         std::initializer_list<QWidget*>{DBEdit1, b_produto, DBEdit3, DBEdit4, DBEdit2, MovrenDBRadioGroup1})
        w->setEnabled(false);
    l = ui::addRow(c);
    l->addWidget(new QLabel("Valor Total"));
    DBTextValorTotal = textoItem(l, PanelProduto, itens, "DBTextValorTotal", "VALOR_TOTAL");
    l->addWidget(new QLabel(QString::fromUtf8("Valor Unit. Pauta")));
    DBTextPauta = textoItem(l, PanelProduto, itens, "DBTextPauta", "VALOR_UNITARIO_PAUTA");
    DBEditNCM = campoItem(l, PanelProduto, itens, "DBEditNCM", "NCM", "CODIGO_NCM");

    const GrupoTributacao g = montaGrupoTributacao(this, Corpo, itens, detalhe, "DBEdit5",
                                                   QString::fromUtf8("Código Natureza Operação"),
                                                   "CODIGO_NATUREZA_OPERACAO", "SpeedButton1");
    GroupTributacao = g.grupo;
    DBEdit5 = g.natureza;
    SpeedButton1 = g.botao;
    DBTextNatureza = g.nome;
    PageControl1 = g.paginas;

    TPainelTributosItem::Configuracao cfg;
    cfg.item = itens;
    cfg.detalhe = &detalhe;
    cfg.colunas = colunasItem();
    cfg.regraProduto = [this] { existeProduto(false); };
    Painel = new TPainelTributosItem(this, PageControl1, cfg);
    // The billing form shows the IPI of the order as it came.
    for (QWidget* w : Painel->TabIPI->findChildren<QWidget*>()) w->setEnabled(false);

    Q_Item_Lote = new db::Query;
    Q_Item_Lote->setSql(
        "SELECT * FROM KORVA_VEN.Item_Saida_Produto_Lote WHERE id_item_saida_produto = "
        ":id_item_saida_produto");
    Upd_Item_Lote = new db::UpdateSql;
    Upd_Item_Lote->modifySQL.setText(
        "UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE SET PESO = :PESO, QUANTIDADE = :QUANTIDADE, LOTE = :LOTE\n"
        " WHERE ID_ITEM_SAIDA_PRODUTO_LOTE = :OLD_ID_ITEM_SAIDA_PRODUTO_LOTE");
    Upd_Item_Lote->insertSQL.setText(
        "INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, "
        "LOTE, QUANTIDADE, PESO)\n"
        "VALUES (:ID_ITEM_SAIDA_PRODUTO_LOTE, :ID_ITEM_SAIDA_PRODUTO, :LOTE, :QUANTIDADE, :PESO)");
    Upd_Item_Lote->deleteSQL.setText(
        "DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO_LOTE = "
        ":OLD_ID_ITEM_SAIDA_PRODUTO_LOTE");
    Q_Item_Lote->cachedUpdates = true;
    Q_Item_Lote->updateObject = Upd_Item_Lote;
    DS_Item_Lote = new db::DataSource(Q_Item_Lote);
    Q_Item_Lote->afterOpen = [](db::Query& q) {
        if (q.findField("PESO")) q.fieldByName("PESO").setDisplayFormat(",0.000");
    };
    Q_Item_Lote->afterInsert = [this](db::Query&) { Q_Item_LoteAfterInsert(); };
    Q_Item_Lote->beforeEdit = [this](db::Query& q) { pesoAntesLote_ = q.fieldByName("PESO").asFloat(); };
    Q_Item_Lote->beforePost = [this](db::Query&) {
        lotesMexidos_ = true;
        Q_Item_LoteBeforePost();
    };
    Q_Item_Lote->afterDelete = [this](db::Query&) { lotesMexidos_ = true; };

    DBEdit5->onExit = [this](QObject*) { DBEdit5Exit(); };
    b_produto->onClick = [this](QObject*) { b_produtoClick(); };
    DBEdit1->onExit = [this](QObject*) { existeProduto(true); };
    DBEdit1->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == ui::VK_F3 && b_produto->isEnabled()) b_produtoClick();
    };
    Painel->DB_PercentualPartilha->onExit = [this](QObject*) { existeProduto(true); };
    Painel->DB_AliquotaInterEstadual->onExit = [this](QObject*) { existeProduto(true); };

    // Closing: the base rule (pending changes) first, then a lot row being edited is posted and, under the
    // counted-items method, the lots are checked; a failed check keeps the window open.
    auto base = onCloseQuery;
    onCloseQuery = [this, base](ui::Form& f, bool& podeFechar) {
        if (base) base(f, podeFechar);
        if (!podeFechar) return;
        postaLote();
        // Only what this opening changed is checked: an item left as it was stored (or whose changes the user
        // just discarded) can always be left, whatever its stored weighings.
        const bool mudou =
            novoAbertura_ || lotesMexidos_ || item().fieldByName("QUANTIDADE").value() != quantidadeAbertura_;
        if (mudou && detalhe_.calculoFaturamento() == "METODO_C" && !Verifica_Pesagens()) podeFechar = false;
    };
    finishCreate();
}

QHash<QString, QString> TF_NotasFiscaisFaturamentoItensDetalhe::colunasItem() {
    return {{"VALOR_DESONERACAO_ICMS", "VALOR_DESONERACAO"},
            {"ALIQUOTA_REDUCAO_ICMS_ST", "REDUCAO_BASE_ICMS_ST"},
            {"NATUREZA_OPERACAO", "DESCRICAO_NATUREZA_OPERACAO"},
            {"ID_CIDADE_CLIENTE", "ID_CIDADE"},
            {"ID_CNAE_CLIENTE", "ID_CNAE"},
            {"ENTIDADE_CLIENTE", "ID_ENTIDADE"}};
}

TF_NotasFiscaisFaturamentoItensDetalhe::~TF_NotasFiscaisFaturamentoItensDetalhe() {
    delete DS_Item_Lote;
    delete Q_Item_Lote;
    delete Upd_Item_Lote;
}

db::Query& TF_NotasFiscaisFaturamentoItensDetalhe::item() const { return *itens_->dataSet(); }

bool TF_NotasFiscaisFaturamentoItensDetalhe::emEdicao() const {
    const db::DataSetState e = item().state();
    return e == db::DataSetState::Edit || e == db::DataSetState::Insert;
}

void TF_NotasFiscaisFaturamentoItensDetalhe::configurarDief(const QString& operacao,
                                                            const QString& tipoNatureza,
                                                            double valorImposto) {
    Painel->configurarDief(operacao, tipoNatureza, valorImposto);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::prc_liberadoIBSCBS(db::DataSource*, int, int) {
    Painel->IBSCBS->prc_liberadoIBSCBS(nullptr, false, false);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::FormShow() {
    novoAbertura_ = item().state() == db::DataSetState::Insert;
    TF_DetailGrid5::FormShow();
    quantidadeAbertura_ = item().fieldByName("QUANTIDADE").value();
    lotesMexidos_ = false;
    // Lot changes reach the database with the item, inside its save.
    OnCommit = [this](quint8) {
        if (Q_Item_Lote->active() && Q_Item_Lote->updatesPending()) {
            Q_Item_Lote->applyUpdates();
            Q_Item_Lote->commitUpdates();
        }
    };
    Painel->FormShow([this] {
        Q_Item_Lote->close();
        Q_Item_Lote->paramByName("id_item_saida_produto")
            .setValue(item().fieldByName("ID_ITEM_SAIDA_PRODUTO").value());
        Q_Item_Lote->open();
    });
}

// --- CFOP
// ---------------------------------------------------------------------------------------------------

void TF_NotasFiscaisFaturamentoItensDetalhe::DBEdit5Exit() {
    db::Field& cfop = item().fieldByName("CODIGO_NATUREZA_OPERACAO");
    if (!emEdicao() || DBEdit5->text().trimmed().isEmpty() || !valoresDiferem(cfop.oldValue(), cfop.value()))
        return;
    reavaliaDifalDepois(*Painel, [&] {
        const NaturezaSaida n = validaNaturezaSaida(detalhe_, DBEdit5, cfop.value(),
                                                    item().fieldByName("SEQUENCIAL_NOTA_SAIDA").asFloat());
        Painel->v("NATUREZA_OPERACAO", n.nome);
        Painel->configurarDief(n.operacao, n.tipo,
                               Painel->n("VALOR_ICMS_ST") + Painel->n("VALOR_ICMS_ST_RETIDO"));
    });
}

// --- Product
// ------------------------------------------------------------------------------------------------

void TF_NotasFiscaisFaturamentoItensDetalhe::existeProduto(bool saida) {
    if (!emEdicao()) return;
    db::Query& it = item();
    if (saida)
        it.fieldByName("DESCRICAO_PRODUTO")
            .setValue(BuscaValor("KORVA_VEN.Produto", "Descricao", "CODIGO_PRODUTO", "",
                                 it.fieldByName("CODIGO_PRODUTO").value()));
    db::Query& nt = detalhe_.notaSaida();
    const db::ResultSet cli = conexao().select(
        "SELECT /*4489*/ NVL(E.SIMPLES_NACIONAL, 0), NVL(C.CONSUMIDOR_FINAL, 0)\n"
        "  FROM KORVA_FIN.CLIENTE C JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE WHERE "
        "C.CODIGO_CLIENTE = :C",
        {{"C", nt.fieldByName("CODIGO_CLIENTE").value()}});
    const int S = cli.rows.isEmpty() ? 0 : cli.rows[0].value(0).toInt();
    const int F = cli.rows.isEmpty() ? 0 : cli.rows[0].value(1).toInt();
    if (saida || Painel->f("CODIGO_NATUREZA_OPERACAO").isNull() || Painel->f("ALIQUOTA_ICMS").isNull() ||
        Painel->f("ALIQUOTA_REDUCAO").isNull())
        return;
    const QVariant uf =
        BuscaValor("Korva_Fin.Cliente", "uf", "codigo_cliente", "", nt.fieldByName("CODIGO_CLIENTE").value());
    const db::ResultSet g = conexao().select(
        "SELECT /*6754*/ NVL(I.POSSUI_EXCEC_SIMPLES_NACIONAL, 0), I.ICMS_DIFERIDO_SIMPLES_NACIONAL, "
        "I.ICMS_DIFERIDO,\n"
        "       I.ICMS_DIFERIDO_CONSUMIDOR_FINAL, I.REDUCAO_SIMPLES_NACIONAL, I.REDUCAO, "
        "I.REDUCAO_CONSUMIDOR_FINAL\n"
        "  FROM KORVA_VEN.ITEM_GRUPO_ICMS I, KORVA_VEN.PRODUTO P, KORVA_MAT.ESTADO E\n"
        " WHERE P.SEQUENCIAL_GRUPO_ICMS = I.SEQUENCIAL_GRUPO_ICMS AND P.SEQUENCIAL_PRODUTO = :P\n"
        "   AND I.SEQUENCIAL_CATEGORIA_PEDIDO = :C AND E.UF = :UF AND I.DESTINO = E.CODIGO_REGIAO_UF",
        {{"P", it.fieldByName("SEQUENCIAL_PRODUTO").value()},
         {"C", nt.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value()},
         {"UF", uf}});
    if (g.rows.isEmpty()) return;
    const QVector<QVariant>& r = g.rows[0];
    const int X = r.value(0).toInt();
    auto ou = [](const QVariant& a, const QVariant& b) { return a.isNull() ? b.toDouble() : a.toDouble(); };
    double diferido, reducao;
    if (S == 1 && X == 1)
        diferido = r.value(1).toDouble();
    else if (F == 1)
        diferido = ou(r.value(3), r.value(2));
    else
        diferido = r.value(2).toDouble();
    if (S == 1 && X == 1)
        reducao = r.value(4).toDouble();
    else if (F == 1)
        reducao = ou(r.value(6), r.value(5));
    else
        reducao = r.value(5).toDouble();
    Painel->vicmsDiferidoGrupoICMS = diferido;
    if (Painel->V_PossuiResolucaoSefaz_33 == 1 && Painel->n("ALIQUOTA_REDUCAO") == 0 && reducao > 0 &&
        Painel->DBEdit30->isEnabled())
        Painel->v("ALIQUOTA_REDUCAO", reducao);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::b_produtoClick() {
    if (DBEdit1->isEnabled() && DBEdit1->isVisible()) DBEdit1->setFocus();
    // Under the counted-items method an item of an order takes only a product the order has.
    const QVariant pedido = detalhe_.notaSaida().fieldByName("SEQUENCIAL_PEDIDO").value();
    const bool doPedido = detalhe_.calculoFaturamento() == "METODO_C" && !pedido.isNull();
    QString sql = QString::fromUtf8(
        "SELECT /*6754*/ P.DESCRICAO AS \"Descrição\", P.CODIGO_PRODUTO AS \"Código\" FROM KORVA_VEN.Produto P");
    if (doPedido)
        sql += "\n WHERE EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_PEDIDO IP WHERE IP.SEQUENCIAL_PRODUTO = "
               "P.SEQUENCIAL_PRODUTO\n   AND IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";
    ParametrosPesquisa parametros;
    if (doPedido) parametros.append({"SEQUENCIAL_PEDIDO", pedido});
    const QVariant codigo = PesquisaGlobal5Parametros(this, sql, 2, true, parametros);
    if (codigo.isNull()) return;
    if (!emEdicao()) item().edit();
    item().fieldByName("CODIGO_PRODUTO").setValue(codigo);
    existeProduto(true);
}

// --- Lots
// ---------------------------------------------------------------------------------------------------

void TF_NotasFiscaisFaturamentoItensDetalhe::Q_Item_LoteAfterInsert() {
    Q_Item_Lote->fieldByName("ID_ITEM_SAIDA_PRODUTO_LOTE")
        .setValue(ProximoSequencial("korva_ven.sq_item_saida_produto_lote"));
    Q_Item_Lote->fieldByName("ID_ITEM_SAIDA_PRODUTO")
        .setValue(item().fieldByName("ID_ITEM_SAIDA_PRODUTO").value());
    pesoAntesLote_ = 0;
}

void TF_NotasFiscaisFaturamentoItensDetalhe::Q_Item_LoteBeforePost() {
    // The note's net weight follows the lot's change of weight (an edited lot is not counted twice).
    db::Query& nt = detalhe_.notaSaida();
    const double diferenca = Q_Item_Lote->fieldByName("PESO").asFloat() - pesoAntesLote_;
    if (diferenca == 0) return;
    if (nt.state() == db::DataSetState::Browse) nt.edit();
    nt.fieldByName("PESO_LIQUIDO").setValue(nt.fieldByName("PESO_LIQUIDO").asFloat() + diferenca);
    pesoAntesLote_ = Q_Item_Lote->fieldByName("PESO").asFloat();
}

void TF_NotasFiscaisFaturamentoItensDetalhe::postaLote() {
    const db::DataSetState e = Q_Item_Lote->state();
    if (e == db::DataSetState::Edit || e == db::DataSetState::Insert) Q_Item_Lote->post();
}

bool TF_NotasFiscaisFaturamentoItensDetalhe::Verifica_Pesagens() {
    if (!Q_Item_Lote->active() || Q_Item_Lote->isEmpty()) return true;
    db::Query& it = item();
    const double quantidade = it.fieldByName("QUANTIDADE").asFloat();
    QString texto;
    if (MovrenDBRadioGroup1->itemIndex() == 1) {
        const double lotes =
            BuscaValor("KORVA_VEN.Item_Saida_Produto_Lote", "COUNT(1)", "id_item_saida_produto", "",
                       it.fieldByName("ID_ITEM_SAIDA_PRODUTO").value())
                .toDouble();
        const QString a = db::formatFloat(",0", lotes), b = db::formatFloat(",0", std::trunc(quantidade));
        if (a != b)
            texto = QString::number(qint64(lotes)) + " ), não confere com a quantidade do item ( " +
                    db::floatToStr(quantidade);
    } else {
        const double peso =
            BuscaValor("KORVA_VEN.Item_Saida_Produto_Lote", "SUM(Peso)", "id_item_saida_produto", "",
                       it.fieldByName("ID_ITEM_SAIDA_PRODUTO").value())
                .toDouble();
        const QString a = db::formatFloat(",0.000", peso), b = db::formatFloat(",0.000", quantidade);
        if (a != b) texto = a + " ), não confere com a quantidade do item ( " + b;
    }
    if (texto.isEmpty()) return true;
    ui::showMessage(QString::fromUtf8("O total de pesagens ( ") + texto + " ) !", ui::MessageKind::Error);
    if (!emEdicao()) it.edit();
    return false;
}

void TF_NotasFiscaisFaturamentoItensDetalhe::B_NovoClick() {
    postaLote();
    if (!Verifica_Pesagens()) return;
    TF_DetailGrid5::B_NovoClick();
}
