#include "notes/invoiced/faturamento_nota_saida.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "finance/receivables/portas_vendas.h"
#include "finance/receivables/titulo_receber_novo.h"
#include "finance/receivables/titulo_receber_novo_detalhe.h"
#include "framework/korva.h"
#include "framework/pesquisa_global.h"
#include "framework/pesquisa_global2.h"
#include "framework/rotinas.h"
#include "notes/invoiced/faturamento.h"
#include "notes/invoiced/nota_faturada.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpers.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

TF_Faturamento_Nota_Saida* F_Faturamento_Nota_Saida = nullptr;
TF_Faturamento_Nota_Saida_Item* F_Faturamento_Nota_Saida_Item = nullptr;

namespace {

// The net price of an item and its value by the database's rules (cents half away from zero).
const char* kLiquido = "(NVL(I.VALOR_UNITARIO, 0) - NVL(I.VALOR_UNITARIO, 0) * NVL(I.DESCONTO, 0) / 100)";
const char* kPesagens = "(SELECT SUM(L.PESO) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE L "
                        "WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO)";

QString valorPadrao() {
    return QString("CASE WHEN %2 IS NULL THEN ROUND(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(I.QUANTIDADE, 0) "
                   "WHEN I.UNIDADE IS NULL THEN NVL(I.PESO, 0) ELSE NVL(I.QUANTIDADE, 0) END * %1, 2) "
                   "ELSE ROUND(CASE WHEN I.UNIDADE IS NULL AND P.UNIDADE_MEDIDA = 'KG' THEN %2 "
                   "WHEN I.UNIDADE = 'KG' THEN NVL(P.PESO_BRUTO, 0) ELSE NVL(I.QUANTIDADE, 0) END * %1, 2) END")
        .arg(kLiquido, kPesagens);
}

QString valorSemLote() {
    return QString("ROUND(CASE WHEN I.UNIDADE IS NULL AND P.UNIDADE_MEDIDA = 'KG' THEN NVL(I.PESO, 0) "
                   "WHEN I.UNIDADE = 'KG' THEN NVL(P.PESO_BRUTO, 0) ELSE NVL(I.QUANTIDADE, 0) END * %1, 2)")
        .arg(kLiquido);
}

QString itens(bool semLote) {
    const QString quantidade =
        semLote ? QString("I.QUANTIDADE") : QString("NVL(%1, I.QUANTIDADE)").arg(kPesagens);
    return QString(
               "SELECT I.ID_ITEM_SAIDA_PRODUTO, I.SEQUENCIAL_NOTA_SAIDA, I.SEQUENCIAL_PRODUTO, %1 QUANTIDADE,\n"
               "       I.VALOR_UNITARIO, I.TIPO_UNIDADE_MEDIDA, I.DESCONTO, I.PESO, I.VALOR_UNITARIO_PAUTA,\n"
               "       I.CODIGO_NATUREZA_OPERACAO, I.ALIQUOTA_ICMS, I.ALIQUOTA_REDUCAO, I.UNIDADE,\n"
               "       P.CODIGO_PRODUTO, P.DESCRICAO DESCRICAO_PRODUTO, P.UNIDADE_MEDIDA,\n"
               "       DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'Unidade', 'Peso') DESCRICAO_TIPO_UNIDADE, %2 VALOR_TOTAL\n"
               "  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I LEFT JOIN KORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
               " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
               " ORDER BY I.ID_ITEM_SAIDA_PRODUTO")
        .arg(quantidade, semLote ? valorSemLote() : valorPadrao());
}

QString totais(bool semLote) {
    const QString produtos =
        semLote ? valorSemLote()
                : QString("CASE WHEN %1 IS NULL THEN ROUND(NVL(I.QUANTIDADE, 0) * %2, 2) ELSE %3 END")
                      .arg(kPesagens, kLiquido, valorPadrao());
    const QString descontos = semLote ? " AND D.TIPO <> 'ES'" : "";
    return QString(
               "SELECT P1.TOTAL_PRODUTOS, D1.TOTAL_DESCONTOS,\n"
               "       P1.TOTAL_PRODUTOS - D1.TOTAL_DESCONTOS + :valor_frete + :Valor_IPI%3 TOTAL_NOTA\n"
               "  FROM (SELECT NVL(SUM(%1), 0) TOTAL_PRODUTOS FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I\n"
               "          LEFT JOIN KORVA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
               "         WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida) P1,\n"
               "       (SELECT NVL(SUM(D.VALOR), 0) TOTAL_DESCONTOS FROM KORVA_MAT.NOTA_SAIDA_DESCONTO D\n"
               "         WHERE D.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida%2) D1")
        .arg(produtos, descontos, semLote ? " + :ICMS_Substituicao" : "");
}

QString titulos(bool semLote) {
    const QString ligacao =
        semLote ? "NVL(R.SEQUENCIAL_PEDIDO, NVL(NS.SEQUENCIAL_PEDIDO, 0)) = NVL(NS.SEQUENCIAL_PEDIDO, 0)"
                : "NVL(R.SEQUENCIAL_PEDIDO, 0) = NVL(NS.SEQUENCIAL_PEDIDO, 0)";
    return QString(
               "SELECT T.*, T.VALOR - NVL(T.VALOR_PAGO, 0) VALOR_LIQUIDO, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,\n"
               "       RP.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE, T.DATA_BAIXA DATA_LIQUIDACAO, ',0.00' MASCARA,\n"
               "       (SELECT COUNT(*) + 1 FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R2\n"
               "         WHERE R2.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA) CONTADOR\n"
               "  FROM KORVA_FIN.TITULO_RECEBER T\n"
               "  JOIN KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
               "  JOIN KORVA_MAT.NOTA_SAIDA NS ON NVL(R.SEQUENCIAL_NOTA_SAIDA, NS.SEQUENCIAL_NOTA_SAIDA) = NS.SEQUENCIAL_NOTA_SAIDA\n"
               "  LEFT JOIN KORVA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
               "  LEFT JOIN KORVA_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE\n"
               " WHERE NS.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida AND %1\n"
               " ORDER BY T.NUMERO_TITULO")
        .arg(ligacao);
}

db::Query* consulta(const QString& sql) {
    auto* q = new db::Query();
    q->setSql(sql);
    return q;
}

ui::DBEdit* campo(QBoxLayout* linha, ui::Form* dono, db::DataSource* ds, const QString& nome, const QString& rotulo,
                  const QString& coluna) {
    auto* e = ui::labelled(linha, rotulo, new ui::DBEdit(dono, nome));
    e->bind(ds, coluna);
    return e;
}

ui::SpeedButton* botao(QWidget* dono, QBoxLayout* linha, const QString& nome, const QString& texto,
                       std::function<void()> acao) {
    auto* b = new ui::SpeedButton(dono, nome, texto);
    linha->addWidget(b);
    b->onClick = [b, acao = std::move(acao)](QObject*) {
        if (b->isEnabled()) acao();
    };
    return b;
}

// A menu entry that presses `b`, and only while `b` is enabled.
ui::MenuItem* entrada(ui::PopupMenu* menu, const QString& nome, const QString& texto, ui::SpeedButton* b,
                      const char* atalho = nullptr) {
    ui::MenuItem* m = menu->addItem(nome, texto, atalho ? ui::textToShortCut(atalho) : QKeyCombination());
    m->onClick = [b](QObject*) {
        if (b->isEnabled()) b->click();
    };
    return m;
}

bool editando(const db::Query& q) {
    return q.state() == db::DataSetState::Edit || q.state() == db::DataSetState::Insert;
}

// A look-up button beside a box; F3 in the box presses it while it is enabled.
ui::SpeedButton* botaoPesquisa(QWidget* dono, QBoxLayout* linha, QWidget* caixa, const QString& nome,
                               std::function<void()> acao) {
    ui::SpeedButton* b = botao(dono, linha, nome, "...", std::move(acao));
    if (auto* c = dynamic_cast<ui::Control*>(caixa))
        c->onKeyDown = [b](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_F3) return;
            key = 0;
            if (b->isEnabled()) b->click();
        };
    return b;
}

// The module's first look-up dialog over a query with its parameters bound; Null when cancelled.
QVariant pesquisaGlobal(QWidget* dono, const QString& sql, int coluna, bool porPalavra,
                        const QList<QPair<QString, QVariant>>& parametros = {}) {
    TF_PesquisaGlobal janela(dono);
    janela.Query->setSql(sql);
    for (const auto& [nome, valor] : parametros) janela.Query->paramByName(nome).setValue(valor);
    janela.ResultField = coluna;
    janela.WordSearch = porPalavra;
    return janela.Open();
}

bool escolhido(const QVariant& v) { return v.isValid() && !v.isNull(); }

// An id read from the database, written into a look-up's SQL (the second look-up dialog binds nothing).
QString numeroSql(const QVariant& v) { return QString::number(qint64(v.toDouble())); }

}  // namespace

// --- Note editor ---------------------------------------------------------------------------------------

TF_Faturamento_Nota_Saida::TF_Faturamento_Nota_Saida(TF_Nota_Faturada* browser)
    : TF_DetailGrid2(browser, "F_Faturamento_Nota_Saida"), browser_(browser) {
    F_Faturamento_Nota_Saida = this;
    // While the detail exists the receivables accept the titles it writes with the invoicing origin.
    faturamentoAnterior_ = vendas::faturamentoNotaSaidaExiste;
    vendas::faturamentoNotaSaidaExiste = [] { return true; };
    setCaption("Detalhes Nota Fiscal");
    db::DataSource* nota = browser->DS_Nota_Fiscal;

    Q_Item_Saida = consulta(itens(false));
    Q_Item_Saida->cachedUpdates = true;
    Upd_Item_Saida = new db::UpdateSql();
    Upd_Item_Saida->insertSQL.setText(
        "INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO,\n"
        " QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, DESCONTO, PESO, VALOR_UNITARIO_PAUTA,\n"
        " CODIGO_NATUREZA_OPERACAO, ALIQUOTA_ICMS, ALIQUOTA_REDUCAO)\n"
        "VALUES (:ID_ITEM_SAIDA_PRODUTO, :SEQUENCIAL_NOTA_SAIDA, :SEQUENCIAL_PRODUTO, :QUANTIDADE, :VALOR_UNITARIO,\n"
        " :TIPO_UNIDADE_MEDIDA, :DESCONTO, :PESO, :VALOR_UNITARIO_PAUTA, :CODIGO_NATUREZA_OPERACAO, :ALIQUOTA_ICMS,\n"
        " :ALIQUOTA_REDUCAO)");
    Upd_Item_Saida->modifySQL.setText(
        "UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET QUANTIDADE = :QUANTIDADE, VALOR_UNITARIO = :VALOR_UNITARIO,\n"
        " TIPO_UNIDADE_MEDIDA = :TIPO_UNIDADE_MEDIDA, DESCONTO = :DESCONTO, PESO = :PESO,\n"
        " VALOR_UNITARIO_PAUTA = :VALOR_UNITARIO_PAUTA, CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO,\n"
        " ALIQUOTA_ICMS = :ALIQUOTA_ICMS, ALIQUOTA_REDUCAO = :ALIQUOTA_REDUCAO\n"
        " WHERE ID_ITEM_SAIDA_PRODUTO = :OLD_ID_ITEM_SAIDA_PRODUTO");
    Upd_Item_Saida->deleteSQL.setText(
        "DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO = :OLD_ID_ITEM_SAIDA_PRODUTO");
    Q_Item_Saida->updateObject = Upd_Item_Saida;
    Q_Item_Saida->afterInsert = [this](db::Query&) { Q_Item_SaidaAfterInsert(); };
    Q_Item_Saida->beforePost = [this](db::Query&) { Q_Item_SaidaBeforePost(); };
    Q_Item_Saida->afterPost = [this](db::Query&) {
        AuditoriaItem("(Alteração - Itens NF [Gravação]) - ID Item Saida Produto: ", "update");
        if (metodo() == "METODO_B") CalculaPesoB();
    };
    Q_Item_Saida->afterOpen = [](db::Query& q) {
        for (const char* c : {"VALOR_UNITARIO", "QUANTIDADE"}) q.fieldByName(c).setDisplayFormat(",0.000");
        q.fieldByName("VALOR_TOTAL").setDisplayFormat(",0.00");
        // The editor writes cents into the computed value.
        q.fieldByName("VALOR_TOTAL").setDataType(db::FieldType::Float);
        q.fieldByName("DESCONTO").setDisplayFormat("0.00");
        q.fieldByName("VALOR_UNITARIO_PAUTA").setDisplayFormat("0.000");
    };
    DS_Item_Saida = new db::DataSource(Q_Item_Saida);

    Q_Desconto_Nota = consulta(
        "SELECT D.ID_NOTA_SAIDA_DESCONTO, D.SEQUENCIAL_NOTA_SAIDA, D.TIPO, D.VALOR,\n"
        "       DECODE(D.TIPO, 'PR', 'Promocional', 'ES', 'Especial', 'CO', 'Concedido', 'TR', 'Troca', 'SF', 'Suframa',\n"
        "              'IC', 'ICMS Dispensado') DESCRICAO_TIPO,\n"
        "       (SELECT SUM(X.VALOR) FROM KORVA_MAT.NOTA_SAIDA_DESCONTO X\n"
        "         WHERE X.SEQUENCIAL_NOTA_SAIDA = D.SEQUENCIAL_NOTA_SAIDA) VALOR_TOTAL\n"
        "  FROM KORVA_MAT.NOTA_SAIDA_DESCONTO D WHERE D.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
        " ORDER BY D.ID_NOTA_SAIDA_DESCONTO");
    Q_Desconto_Nota->cachedUpdates = true;
    Upd_Desconto_Nota = new db::UpdateSql();
    Upd_Desconto_Nota->insertSQL.setText(
        "INSERT INTO KORVA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR)\n"
        "VALUES (:ID_NOTA_SAIDA_DESCONTO, :SEQUENCIAL_NOTA_SAIDA, :TIPO, :VALOR)");
    Upd_Desconto_Nota->modifySQL.setText(
        "UPDATE KORVA_MAT.NOTA_SAIDA_DESCONTO SET TIPO = :TIPO, VALOR = :VALOR\n"
        " WHERE ID_NOTA_SAIDA_DESCONTO = :OLD_ID_NOTA_SAIDA_DESCONTO");
    Upd_Desconto_Nota->deleteSQL.setText(
        "DELETE FROM KORVA_MAT.NOTA_SAIDA_DESCONTO WHERE ID_NOTA_SAIDA_DESCONTO = :OLD_ID_NOTA_SAIDA_DESCONTO");
    Q_Desconto_Nota->updateObject = Upd_Desconto_Nota;
    Q_Desconto_Nota->beforePost = [](db::Query& q) {
        q.fieldByName("TIPO").setValue(TipoDesconto(q.fieldByName("DESCRICAO_TIPO").asString()));
    };
    Q_Desconto_Nota->afterPost = [this](db::Query& q) {
        q.applyUpdates();
        q.commitUpdates();
        Atualiza_Totais();
    };
    DS_Desconto_Nota = new db::DataSource(Q_Desconto_Nota);

    Q_Tributacao_Saida = consulta(
        "SELECT T.*, TI.DESCRICAO DESCRICAO_IMPOSTO,\n"
        "       DECODE(T.TIPO_TRIBUTACAO, 1, 'Tributado', 2, 'Isentas', 3, 'Outras', 4, 'Diferença', 5, 'Substituição')\n"
        "         DESCRICAO_TRIBUTACAO\n"
        "  FROM KORVA_FIS.TRIBUTACAO_SAIDA T LEFT JOIN KORVA_FIS.TIPO_IMPOSTO TI ON TI.CODIGO_TIPO_IMPOSTO = T.TIPO_IMPOSTO\n"
        " WHERE T.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
        " ORDER BY T.TIPO_IMPOSTO, T.TIPO_TRIBUTACAO");
    Q_Tributacao_Saida->readOnly = true;
    Q_Tributacao_Saida->afterOpen = [](db::Query& q) {
        q.fieldByName("BASE_CALCULO").setDisplayFormat("0.00");
        q.fieldByName("ALIQUOTA").setDisplayFormat("0.0000");
        q.fieldByName("IMPOSTO_DEBITADO").setDisplayFormat("0.00");
    };
    DS_Tributacao_Saida = new db::DataSource(Q_Tributacao_Saida);
    Q_Totais = consulta(totais(false));
    DS_Totais = new db::DataSource(Q_Totais);
    Q_Titulos = consulta(titulos(false));
    Q_Titulos->afterOpen = [this](db::Query& q) {
        q.fieldByName("VALOR_PAGO").setDisplayFormat("0.00");
        const bool tem = !q.isEmpty();
        if (tem) {
            Edit1->setText(q.fieldByName("ID_ESPECIE_COBRANCA").asString());
            Edit2->setText(q.fieldByName("CODIGO_REPRESENTANTE").asString());
            Lb_Especie->setCaption(q.fieldByName("DESCRICAO_ESPECIE_COBRANCA").asString());
            Lb_Agente->setCaption(q.fieldByName("RAZAO_SOCIAL_REPRESENTANTE").asString());
        }
        for (QWidget* w : std::initializer_list<QWidget*>{B_GerarTitulos, Edit1, Edit2, Edit3, B_Especie, B_Agente,
                                                          B_Condicao})
            w->setEnabled(!tem);
    };
    DS_Titulos = new db::DataSource(Q_Titulos);
    Q_ValidaPedido = consulta(
        "SELECT 1 FROM KORVA_VEN.PEDIDO WHERE NUMERO_PEDIDO = :numero_pedido AND SEQUENCIAL_ROMANEIO = :sequencial_romaneio");
    Q_Total_Desconto = consulta(
        "SELECT NVL(SUM(VALOR), 0) TOTAL_DESCONTO FROM KORVA_MAT.NOTA_SAIDA_DESCONTO\n"
        " WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida");
    sqlItens_ = Q_Item_Saida->sql().text();
    sqlTitulos_ = Q_Titulos->sql().text();
    sqlTotais_ = Q_Totais->sql().text();

    // Header.
    auto* l1 = ui::addRow(Corpo);
    EdtNota = campo(l1, this, nota, "EdtNota", "Nota", "NOTA_SAIDA");
    EdtEspecie = campo(l1, this, nota, "EdtEspecie", "Espécie", "ESPECIE");
    EdtSerie = campo(l1, this, nota, "EdtSerie", "Série", "SERIE");
    EdtEmissao = campo(l1, this, nota, "EdtEmissao", "Emissão", "DATA_EMISSAO");
    EdtSaida = campo(l1, this, nota, "EdtSaida", "Saída", "DATA_SAIDA");
    auto* l2 = ui::addRow(Corpo);
    EdtPedido = campo(l2, this, nota, "EdtPedido", "Pedido", "NUMERO_PEDIDO");
    EdtPedido->onExit = [this](QObject*) { PedidoExit(); };
    B_Pedido = botaoPesquisa(this, l2, EdtPedido, "B_Pedido", [this] { B_PedidoClick(); });
    EdtCliente = campo(l2, this, nota, "EdtCliente", "Cliente", "CODIGO_CLIENTE");
    EdtCliente->onExit = [this](QObject*) { ClienteExit(); };
    B_Cliente = botaoPesquisa(this, l2, EdtCliente, "B_Cliente", [this] { B_ClienteClick(); });
    Lb_Cliente = new ui::Label(this, "Lb_Cliente");
    l2->addWidget(Lb_Cliente, 1);
    EdtCategoria = campo(l2, this, nota, "EdtCategoria", "Categoria", "SEQUENCIAL_CATEGORIA_PEDIDO");
    EdtCategoria->onExit = [this](QObject*) { CategoriaExit(); };
    B_Categoria = botaoPesquisa(this, l2, EdtCategoria, "B_Categoria", [this] { B_CategoriaClick(); });
    Lb_Categoria = new ui::Label(this, "Lb_Categoria");
    l2->addWidget(Lb_Categoria, 1);
    auto* l3 = ui::addRow(Corpo);
    EdtSeloNumero = campo(l3, this, nota, "EdtSeloNumero", "Selo Fiscal", "SELO_FISCAL_NUMERO");
    EdtSeloDigito = campo(l3, this, nota, "EdtSeloDigito", "Díg.", "SELO_FISCAL_DIGITO");
    EdtSeloSerie = campo(l3, this, nota, "EdtSeloSerie", "Série", "SELO_FISCAL_SERIE");

    PageControl1 = new ui::PageControl(this, "PageControl1");
    Corpo->addWidget(PageControl1, 1);
    TS_Itens = PageControl1->addPage("TS_Itens", "&Itens");
    TS_Transporte = PageControl1->addPage("TS_Transporte", "Trans&porte");
    TS_Valores = PageControl1->addPage("TS_Valores", "&Valores");
    TS_Titulos = PageControl1->addPage("TS_Titulos", "Tít&ulos");

    // Items page: the items and their buttons, the discounts and the tax lines.
    auto* pi = new QVBoxLayout(TS_Itens);
    auto* bi = ui::addRow(pi);
    B_AdicionaItem = botao(TS_Itens, bi, "B_AdicionaItem", "&Adiciona", [this] { B_AdicionaItemClick(); });
    B_ModificaItem = botao(TS_Itens, bi, "B_ModificaItem", "&Modifica", [this] { B_ModificaItemClick(); });
    B_ExcluiItem = botao(TS_Itens, bi, "B_ExcluiItem", "&Exclui", [this] { B_ExcluiItemClick(); });
    bi->addStretch();
    DBGridItens = new ui::DBGrid(TS_Itens, "DBGridItens");
    DBGridItens->setDataSource(DS_Item_Saida);
    DBGridItens->addColumn("CODIGO_PRODUTO", "Produto", 60);
    DBGridItens->addColumn("DESCRICAO_PRODUTO", "Descrição", 200);
    DBGridItens->addColumn("QUANTIDADE", "Quantidade", 80);
    DBGridItens->addColumn("PESO", "Peso", 80);
    DBGridItens->addColumn("VALOR_UNITARIO", "Valor Unitário", 96);
    DBGridItens->addColumn("DESCONTO", "Desconto", 60);
    DBGridItens->addColumn("VALOR_TOTAL", "Valor Total", 90);
    DBGridItens->addColumn("DESCRICAO_TIPO_UNIDADE", "Tipo", 60);
    DBGridItens->setReadOnly(true);
    DBGridItens->onTitleClick = [](ui::DBGrid& g, int c) { OrdenaColunaGrid(g, c); };
    pi->addWidget(DBGridItens, 1);
    auto* bd = ui::addRow(pi);
    B_AdicionaDesconto = botao(TS_Itens, bd, "B_AdicionaDesconto", "Adiciona Desconto", [this] { B_AdicionaDescontoClick(); });
    B_ModificaDesconto = botao(TS_Itens, bd, "B_ModificaDesconto", "Modifica Desconto", [this] {
        DBGridDescontos->setFocus();
        Q_Desconto_Nota->edit();
    });
    B_ExcluiDesconto = botao(TS_Itens, bd, "B_ExcluiDesconto", "Exclui Desconto", [this] { B_ExcluiDescontoClick(); });
    Lb_TotalDesconto = new ui::Label(TS_Itens, "Lb_TotalDesconto", "0,00");
    bd->addWidget(Lb_TotalDesconto);
    bd->addStretch();
    DBGridDescontos = new ui::DBGrid(TS_Itens, "DBGridDescontos");
    DBGridDescontos->setDataSource(DS_Desconto_Nota);
    {
        const int tipo = DBGridDescontos->addColumn("DESCRICAO_TIPO", "Tipo", 120);
        ui::GridColumn& c = DBGridDescontos->column(tipo);
        c.pickItems = c.pickValues = QStringList{"Promocional", "Especial", "Concedido", "Troca"};
        c.immediatePost = false;  // the row is posted with its value
        DBGridDescontos->applyColumns();
    }
    DBGridDescontos->addColumn("VALOR", "Valor", 90);
    pi->addWidget(DBGridDescontos);
    auto* bt = ui::addRow(pi);
    B_GerarTributos = botao(TS_Itens, bt, "B_GerarTributos", "Gerar", [this] { B_GerarTributosClick(); });
    bt->addStretch();
    DBGridTributos = new ui::DBGrid(TS_Itens, "DBGridTributos");
    DBGridTributos->setDataSource(DS_Tributacao_Saida);
    DBGridTributos->addColumn("DESCRICAO_IMPOSTO", "Imposto", 80);
    DBGridTributos->addColumn("DESCRICAO_TRIBUTACAO", "Tributação", 90);
    DBGridTributos->addColumn("CODIGO_NATUREZA_OPERACAO", "CFOP", 60);
    DBGridTributos->addColumn("BASE_CALCULO", "Base", 80);
    DBGridTributos->addColumn("ALIQUOTA", "Alíquota", 60);
    DBGridTributos->addColumn("IMPOSTO_DEBITADO", "Valor", 80);
    DBGridTributos->setReadOnly(true);
    pi->addWidget(DBGridTributos);

    // Transport page.
    auto* pt = new QVBoxLayout(TS_Transporte);
    auto* t1 = ui::addRow(pt);
    EdtTransportadora = campo(t1, TS_Transporte == nullptr ? this : this, nota, "EdtTransportadora", "Transportadora",
                              "SEQUENCIAL_TRANSPORTADORA");
    EdtTransportadora->onExit = [this](QObject*) { TransportadoraExit(); };
    B_Transportadora =
        botaoPesquisa(this, t1, EdtTransportadora, "B_Transportadora", [this] { B_TransportadoraClick(); });
    Lb_Transportadora = new ui::Label(this, "Lb_Transportadora");
    t1->addWidget(Lb_Transportadora, 1);
    auto* t2 = ui::addRow(pt);
    EdtTipoFrete = campo(t2, this, nota, "EdtTipoFrete", "Frete por conta", "TIPO_FRETE");
    EdtFrete = campo(t2, this, nota, "EdtFrete", "Valor Frete", "FRETE");
    EdtFrete->onExit = [this](QObject*) { Atualiza_Totais(); };
    EdtAliquotaFrete = campo(t2, this, nota, "EdtAliquotaFrete", "Alíquota Frete", "ALIQUOTA_FRETE");
    EdtAliquotaFrete->onExit = [this](QObject*) { Atualiza_Totais(); };
    auto* t3 = ui::addRow(pt);
    EdtVolumes = campo(t3, this, nota, "EdtVolumes", "Volumes", "QUANTIDADE_VOLUMES");
    EdtEspecieVolumes = campo(t3, this, nota, "EdtEspecieVolumes", "Espécie", "ESPECIE_VOLUMES");
    EdtMarca = campo(t3, this, nota, "EdtMarca", "Marca", "MARCA");
    auto* t4 = ui::addRow(pt);
    EdtPesoBruto = campo(t4, this, nota, "EdtPesoBruto", "Peso Bruto", "PESO_BRUTO");
    EdtPesoLiquido = campo(t4, this, nota, "EdtPesoLiquido", "Peso Líquido", "PESO_LIQUIDO");
    pt->addStretch();

    // Values page.
    auto* pv = new QVBoxLayout(TS_Valores);
    auto* v1 = ui::addRow(pv);
    EdtTotalProdutos = campo(v1, this, nota, "EdtTotalProdutos", "Total Produtos", "TOTAL_PRODUTOS");
    EdtValorTotal = campo(v1, this, nota, "EdtValorTotal", "Valor Total", "VALOR_TOTAL");
    EdtTotalProdutos->setReadOnly(true);
    EdtValorTotal->setReadOnly(true);
    auto* v2 = ui::addRow(pv);
    Lb_TotalProdutos = ui::labelled(v2, "Produtos", new ui::Label(this, "Lb_TotalProdutos"));
    Lb_TotalDescontos = ui::labelled(v2, "Descontos", new ui::Label(this, "Lb_TotalDescontos"));
    Lb_TotalNota = ui::labelled(v2, "Total Nota", new ui::Label(this, "Lb_TotalNota"));
    pv->addStretch();

    // Titles page.
    auto* pg = new QVBoxLayout(TS_Titulos);
    auto* g1 = ui::addRow(pg);
    Edit1 = ui::labelled(g1, "Espécie Cobrança", new ui::Edit(this, "Edit1"));
    Edit1->onExit = [this](QObject*) { Edit1Exit(); };
    B_Especie = botaoPesquisa(this, g1, Edit1, "B_Especie", [this] { B_EspecieClick(); });
    Lb_Especie = new ui::Label(this, "Lb_Especie");
    g1->addWidget(Lb_Especie, 1);
    auto* g2 = ui::addRow(pg);
    Edit2 = ui::labelled(g2, "Agente", new ui::Edit(this, "Edit2"));
    Edit2->onExit = [this](QObject*) { Edit2Exit(); };
    B_Agente = botaoPesquisa(this, g2, Edit2, "B_Agente", [this] { B_AgenteClick(); });
    Lb_Agente = new ui::Label(this, "Lb_Agente");
    g2->addWidget(Lb_Agente, 1);
    auto* g3 = ui::addRow(pg);
    Edit3 = ui::labelled(g3, "Condição Pagamento", new ui::Edit(this, "Edit3"));
    Edit3->onExit = [this](QObject*) { Edit3Exit(); };
    B_Condicao = botaoPesquisa(this, g3, Edit3, "B_Condicao", [this] { B_CondicaoClick(); });
    Lb_Condicao = new ui::Label(this, "Lb_Condicao");
    g3->addWidget(Lb_Condicao, 1);
    auto* g4 = ui::addRow(pg);
    B_GerarTitulos = botao(TS_Titulos, g4, "B_GerarTitulos", "G&erar Títulos ", [this] { B_GerarTitulosClick(); });
    B_AdicionarTitulos =
        botao(TS_Titulos, g4, "B_AdicionarTitulos", "Adiciona&r Títulos", [this] { B_AdicionarTitulosClick(); });
    B_ModificarTitulos =
        botao(TS_Titulos, g4, "B_ModificarTitulos", "&Modificar Títu&los", [this] { B_ModificarTitulosClick(); });
    g4->addStretch();
    DBGridTitulos = new ui::DBGrid(TS_Titulos, "DBGridTitulos");
    DBGridTitulos->setDataSource(DS_Titulos);
    DBGridTitulos->addColumn("NUMERO_TITULO", "Título", 80);
    DBGridTitulos->addColumn("DATA_VENCIMENTO", "Vencimento", 80);
    DBGridTitulos->addColumn("VALOR", "Valor", 80);
    DBGridTitulos->addColumn("VALOR_PAGO", "Recebido", 80);
    DBGridTitulos->addColumn("DESCRICAO_ESPECIE_COBRANCA", "Espécie", 100);
    DBGridTitulos->addColumn("CODIGO_EMPENHO", "Empenho", 80);
    DBGridTitulos->setReadOnly(true);
    DBGridTitulos->onDblClick = [this](QObject*) { B_ModificarTitulosClick(); };
    pg->addWidget(DBGridTitulos, 1);

    PageControl1->onChange = [this](QObject*) {
        Q_Total_Desconto->close();
        abreDaNota(*Q_Total_Desconto);
        Lb_TotalDesconto->setCaption(db::formatFloat(",0.00", Q_Total_Desconto->fieldByName("TOTAL_DESCONTO").asFloat()));
    };
    // Alt+I, Alt+P, Alt+V and Alt+U select the pages from anywhere in the window.
    PopupMenuPaginas = popupMenu();
    if (!PopupMenuPaginas) {
        PopupMenuPaginas = new ui::PopupMenu(this, "PopupMenuPaginas");
        setPopupMenu(PopupMenuPaginas);
    }
    auto pagina = [this](const QString& nome, const QString& texto, const char* atalho, ui::TabSheet* aba) {
        ui::MenuItem* m = PopupMenuPaginas->addItem(nome, texto, ui::textToShortCut(atalho));
        m->setVisible(false);
        m->onClick = [this, aba](QObject*) { PageControl1->setActivePage(aba); };
        return m;
    };
    Itens1 = pagina("Itens1", "&Itens", "Alt+I", TS_Itens);
    Transporte1 = pagina("Transporte1", "Trans&porte", "Alt+P", TS_Transporte);
    Valores1 = pagina("Valores1", "&Valores", "Alt+V", TS_Valores);
    Titulos1 = pagina("Titulos1", "Tít&ulos", "Alt+U", TS_Titulos);
    PopupMenuItens = new ui::PopupMenu(this, "PopupMenuItens");
    AdicionaItem1 = entrada(PopupMenuItens, "AdicionaItem1", "&Adiciona", B_AdicionaItem);
    ModificaItem1 = entrada(PopupMenuItens, "ModificaItem1", "&Modifica", B_ModificaItem);
    ExcluiItem1 = entrada(PopupMenuItens, "ExcluiItem1", "&Exclui", B_ExcluiItem);
    ui::setPopupMenu(DBGridItens, PopupMenuItens);
    PopupMenuDescontos = new ui::PopupMenu(this, "PopupMenuDescontos");
    AdicionaDesconto1 = entrada(PopupMenuDescontos, "AdicionaDesconto1", "&Adiciona", B_AdicionaDesconto, "Insert");
    ModificaDesconto1 = entrada(PopupMenuDescontos, "ModificaDesconto1", "&Modifica", B_ModificaDesconto, "Enter");
    ExcluiDesconto1 = entrada(PopupMenuDescontos, "ExcluiDesconto1", "&Exclui", B_ExcluiDesconto, "Ctrl+Del");
    ui::setPopupMenu(DBGridDescontos, PopupMenuDescontos);
    PopupMenuPaginaTitulos = new ui::PopupMenu(this, "PopupMenuPaginaTitulos");
    GerarTitulos1 = entrada(PopupMenuPaginaTitulos, "GerarTitulos1", "G&erar Títulos", B_GerarTitulos, "Ctrl+G");
    GerarTitulos1->setVisible(false);
    ui::setPopupMenu(TS_Titulos, PopupMenuPaginaTitulos);
    PopupMenuTitulos = new ui::PopupMenu(this, "PopupMenuTitulos");
    AdicionarTitulos1 =
        entrada(PopupMenuTitulos, "AdicionarTitulos1", "Adiciona&r Títulos", B_AdicionarTitulos, "Insert");
    ModificarTitulos1 =
        entrada(PopupMenuTitulos, "ModificarTitulos1", "&Modificar Títulos", B_ModificarTitulos, "Enter");
    for (ui::MenuItem* m : {AdicionarTitulos1, ModificarTitulos1}) m->setVisible(false);
    ui::setPopupMenu(DBGridTitulos, PopupMenuTitulos);
    FirstTabField = EdtNota;
    onCloseQuery = [this](ui::Form&, bool& pode) { FormCloseQuery(pode); };
    item_ = new TF_Faturamento_Nota_Saida_Item(this);
    finishCreate();
}

TF_Faturamento_Nota_Saida::~TF_Faturamento_Nota_Saida() {
    runDestroy();
    delete item_;
    if (F_Faturamento_Nota_Saida == this) F_Faturamento_Nota_Saida = nullptr;
    vendas::faturamentoNotaSaidaExiste = faturamentoAnterior_;
    for (ui::DBGrid* g : {DBGridItens, DBGridDescontos, DBGridTributos, DBGridTitulos}) delete g;
    for (db::DataSource* d : {DS_Item_Saida, DS_Desconto_Nota, DS_Tributacao_Saida, DS_Titulos, DS_Totais}) delete d;
    for (db::Query* q : {Q_Item_Saida, Q_Desconto_Nota, Q_Tributacao_Saida, Q_Totais, Q_Titulos, Q_ValidaPedido,
                         Q_Total_Desconto})
        delete q;
    delete Upd_Item_Saida;
    delete Upd_Desconto_Nota;
}

bool TF_Faturamento_Nota_Saida::empresaFrigorifico() const {
    const QString ramo = RamoAtividadeEmpresa(MainTable->fieldByName("CODIGO_EMPRESA").asFloat());
    return ramo == "FRIG" || ramo == "SOAP";
}

QString TF_Faturamento_Nota_Saida::metodo() const { return ValorConfiguracao("calculo_faturamento").toString(); }

void TF_Faturamento_Nota_Saida::abreDaNota(db::Query& q) {
    q.close();
    q.paramByName("sequencial_nota_saida").setValue(MainTable->fieldByName("SEQUENCIAL_NOTA_SAIDA").value());
    q.open();
}

void TF_Faturamento_Nota_Saida::FormShow() {
    // 1. Fields the invoicing fixed stay as they are.
    for (QWidget* w : std::initializer_list<QWidget*>{EdtFrete, EdtAliquotaFrete, B_AdicionaItem, B_ModificaItem,
                                                      B_ExcluiItem, EdtNota, EdtEmissao, EdtSaida, EdtPedido, B_Pedido,
                                                      EdtCliente, B_Cliente, EdtCategoria, B_Categoria,
                                                      B_AdicionaDesconto, B_ModificaDesconto,
                                                      B_ExcluiDesconto})
        w->setEnabled(false);
    TF_DetailGrid2::FormShow();
    // 2.
    plano_contas_unificado = ValorConfiguracao("plano_contas_unificado").toInt();
    DBGridTitulos->setColumnCaption(5, plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
    // 3.
    const bool planta = empresaFrigorifico();
    Q_Item_Saida->close();
    Q_Item_Saida->setSql(planta ? itens(true) : sqlItens_);
    Q_Titulos->close();
    Q_Titulos->setSql(planta ? titulos(true) : sqlTitulos_);
    EdtEspecie->setEnabled(!planta);
    EdtSerie->setEnabled(!planta);
    // 4.
    for (db::Query* q : {Q_Item_Saida, Q_Tributacao_Saida, Q_Desconto_Nota, Q_Titulos}) abreDaNota(*q);
    // 5.
    const QVariant condicao = MainTable->fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").value();
    if (condicao.isNull() || condicao.toDouble() == 0) {
        Edit3->setText("0");
        Lb_Condicao->setCaption({});
    } else {
        Edit3->setText(BuscaValor("KORVA_VEN.Condicao_Pagamento", "Codigo_Condicao_Pagamento",
                                  "Sequencial_Condicao_Pagamento", "", condicao)
                           .toString());
        Edit3Exit();
    }
    // 6.
    numero_pedido = MainTable->fieldByName("NUMERO_PEDIDO").asString();
    PageControl1->setActivePage(TS_Itens);
    // 7. A distribution load opens everything until its batches are distributed.
    if (F_Faturamento && (F_Faturamento->Q_Romaneio->fieldByName("MARCHANT").asFloat() > 0 ||
                          F_Faturamento->Q_Romaneio->fieldByName("DISTRIBUIR").asString() == "C")) {
        const bool distribuido = browser_->Q_Distribuido->active() &&
                                 browser_->Q_Distribuido->fieldByName("QUANTIDADE").asInteger() > 0;
        if (!distribuido) {
            ui::habilitaControles(this, true);
            if (planta) {
                EdtEspecie->setEnabled(false);
                EdtSerie->setEnabled(false);
            }
        } else {
            ui::habilitaControles(this, false);
            B_Sair->setEnabled(true);
        }
    }
    // 8.
    const bool selo =
        BuscaValor("KORVA_VEN.PARAMETROS", "UTILIZA_SELO_FISCAL", "CODIGO_EMPRESA", "", MainTable->fieldByName("CODIGO_EMPRESA").value())
            .toInt() == 1;
    // The boxes and their captions go together; their row then takes no height in the header.
    for (QWidget* w : std::initializer_list<QWidget*>{EdtSeloNumero, EdtSeloDigito, EdtSeloSerie}) {
        w->setVisible(selo);
        for (QLabel* l : findChildren<QLabel*>())
            if (l->buddy() == w) l->setVisible(selo);
    }
    Lb_Cliente->setCaption(MainTable->fieldByName("RAZAO_SOCIAL").asString());
    Lb_Categoria->setCaption(MainTable->fieldByName("DESCRICAO_CATEGORIA").asString());
    Lb_Transportadora->setCaption(MainTable->fieldByName("RAZAO_SOCIAL_TRANSPORTADORA").asString());
}

void TF_Faturamento_Nota_Saida::FormCloseQuery(bool& canClose) {
    TF_DetailGrid2::FormCloseQuery(canClose);
    if (!canClose) return;
    if (editando(*Q_Desconto_Nota)) {
        Q_Desconto_Nota->post();
        gravaNota();
    }
    browser_->novo_registro = 0;
    browser_->Q_Total->close();
    browser_->Q_Total->paramByName("romaneio").setValue(MainTable->fieldByName("SEQUENCIAL_ROMANEIO").value());
    browser_->Q_Total->open();
    browser_->Label4->setCaption(db::formatFloat("###,###,##0.00", MainTable->fieldByName("VALOR_TOTAL").asFloat()));
}

// Saves a note being typed and puts it back in edit: the item, tax and title work needs the note row.
void TF_Faturamento_Nota_Saida::gravaNota() {
    if (!editando(*MainTable)) return;
    Grava();
    MainTable->edit();
}

void TF_Faturamento_Nota_Saida::somaPesoLiquido(double peso) {
    db::Query& n = *MainTable;
    const double novo = n.fieldByName("PESO_LIQUIDO").asFloat() + peso;
    db::defaultDatabase()->connection().execute(
        "UPDATE KORVA_MAT.NOTA_SAIDA SET PESO_LIQUIDO = :P WHERE SEQUENCIAL_NOTA_SAIDA = :N",
        {{"P", novo}, {"N", n.fieldByName("SEQUENCIAL_NOTA_SAIDA").value()}});
    const bool editava = editando(n);
    if (!editava) n.edit();
    n.fieldByName("PESO_LIQUIDO").setValue(novo);
    if (!editava) n.post();
}

void TF_Faturamento_Nota_Saida::PedidoExit() {
    db::Query& n = *MainTable;
    const QString pedido = EdtPedido->text().trimmed();
    if (pedido.isEmpty()) {
        if (!editando(n)) n.edit();
        n.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(0);
        Lb_Categoria->setCaption({});
        EdtCategoria->setEnabled(true);
        B_Categoria->setEnabled(true);
        return;
    }
    const QVariant romaneio = F_Faturamento ? F_Faturamento->Q_Romaneio->fieldByName("SEQUENCIAL_ROMANEIO").value() : QVariant();
    if (empresaFrigorifico()) {
        Q_ValidaPedido->close();
        Q_ValidaPedido->paramByName("numero_pedido").setValue(pedido);
        Q_ValidaPedido->paramByName("sequencial_romaneio").setValue(romaneio);
        Q_ValidaPedido->open();
        if (Q_ValidaPedido->isEmpty()) {
            ui::showMessage("O Pedido digitado não consta no Romaneio a ser Faturado !!!", ui::MessageKind::Information,
                            caption());
            EdtPedido->setFocus();
            throw ui::Abort();
        }
    }
    if (pedido == numero_pedido) return;
    const db::ResultSet q = db::defaultDatabase()->connection().select(
        "SELECT P.SEQUENCIAL_PEDIDO, P.SEQUENCIAL_CATEGORIA_PEDIDO, C.DESCRICAO FROM KORVA_VEN.PEDIDO P\n"
        "  LEFT JOIN KORVA_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        " WHERE P.NUMERO_PEDIDO = :NUMERO AND P.CODIGO_EMPRESA = :EMPRESA",
        {{"NUMERO", pedido}, {"EMPRESA", F_Faturamento ? F_Faturamento->Q_Romaneio->fieldByName("CODIGO_EMPRESA").value() : QVariant()}});
    if (!editando(n)) n.edit();
    if (!q.rows.isEmpty()) {
        n.fieldByName("SEQUENCIAL_PEDIDO").setValue(q.rows[0][0]);
        n.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(q.rows[0][1]);
        n.fieldByName("DESCRICAO_CATEGORIA").setValue(q.rows[0][2]);
        Lb_Categoria->setCaption(q.rows[0][2].toString());
        EdtCategoria->setEnabled(false);
        B_Categoria->setEnabled(false);
    } else {
        n.fieldByName("SEQUENCIAL_PEDIDO").clear();
        n.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(0);
        Lb_Categoria->setCaption({});
        EdtCategoria->setEnabled(true);
        B_Categoria->setEnabled(true);
    }
}

void TF_Faturamento_Nota_Saida::ClienteExit() {
    const QVariant cliente = MainTable->fieldByName("CODIGO_CLIENTE").value();
    const QVariant tipo = db::defaultDatabase()->connection().scalar(
        "SELECT H.TIPO FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE H WHERE H.CODIGO_CLIENTE = :C ORDER BY H.DATA DESC, "
        "H.ID_HISTORICO_BLOQUEIO DESC",
        {{"C", cliente}});
    if (tipo.toString() == "B") {
        ui::showMessage("Não é possível realizar esta operação com um cliente bloqueado !", ui::MessageKind::Error);
        EdtCliente->setFocus();
        throw ui::Abort();
    }
    Lb_Cliente->setCaption(BuscaValor("KORVA_FIN.Cliente", "razao_social", "codigo_cliente", "", cliente).toString());
}

void TF_Faturamento_Nota_Saida::Edit1Exit() {
    Lb_Especie->setCaption(Edit1->text().toDouble() != 0 ? BuscaValor("KORVA_FIN.Especie_Cobranca", "Descricao",
                                                                      "id_especie_cobranca", "", Edit1->text().toDouble())
                                                               .toString()
                                                         : QString());
}

void TF_Faturamento_Nota_Saida::Edit2Exit() {
    Lb_Agente->setCaption(Edit2->text().toDouble() != 0 ? BuscaValor("KORVA_FIN.Representante", "Razao_Social",
                                                                     "codigo_representante", "", Edit2->text().toDouble())
                                                              .toString()
                                                        : QString());
}

void TF_Faturamento_Nota_Saida::Edit3Exit() {
    Lb_Condicao->setCaption(Edit3->text().trimmed() != "0"
                                ? BuscaValor("KORVA_VEN.Condicao_Pagamento", "Descricao", "codigo_condicao_pagamento", "",
                                             Edit3->text().trimmed())
                                      .toString()
                                : QString());
}

void TF_Faturamento_Nota_Saida::CategoriaExit() {
    const QVariant categoria = MainTable->fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value();
    const QVariant descricao =
        BuscaValor("KORVA_VEN.Categoria_Pedido", "Descricao", "Sequencial_Categoria_Pedido", "", categoria);
    if (editando(*MainTable)) MainTable->fieldByName("DESCRICAO_CATEGORIA").setValue(descricao);
    Lb_Categoria->setCaption(descricao.toString());
}

void TF_Faturamento_Nota_Saida::TransportadoraExit() {
    const QVariant transportadora = MainTable->fieldByName("SEQUENCIAL_TRANSPORTADORA").value();
    const QVariant razao =
        BuscaValor("KORVA_VEN.Transportadora", "Razao_Social", "Sequencial_Transportadora", "", transportadora);
    if (editando(*MainTable)) MainTable->fieldByName("RAZAO_SOCIAL_TRANSPORTADORA").setValue(razao);
    Lb_Transportadora->setCaption(razao.toString());
}

namespace {
// The chosen value into a note field, the note put in edit for it.
void gravaCampo(db::Query& n, const char* campo, const QVariant& valor) {
    if (!editando(n)) n.edit();
    n.fieldByName(campo).setValue(valor);
}

// A titles box's look-up: the chosen code (second column) into the box, then the box's exit.
void pesquisaCaixa(QWidget* dono, ui::Edit* caixa, const QString& sql, const std::function<void()>& saida,
                   const QList<QPair<QString, QVariant>>& parametros = {}) {
    caixa->setFocus();
    const QVariant v = pesquisaGlobal(dono, sql, 2, false, parametros);
    if (!escolhido(v)) return;
    caixa->setText(numeroSql(v));
    saida();
}
}  // namespace

void TF_Faturamento_Nota_Saida::B_PedidoClick() {
    EdtPedido->setFocus();
    const QVariant romaneio =
        F_Faturamento ? F_Faturamento->Q_Romaneio->fieldByName("SEQUENCIAL_ROMANEIO").value() : QVariant(0);
    TF_PesquisaGlobal2 pesquisa(this);
    const QVariant v = pesquisa.Open(
        "SELECT P.NUMERO_PEDIDO \"Número\", P.DATA_EMISSAO \"Data Emissão\", P.CODIGO_CLIENTE \"Cliente\",\n"
        "       C.RAZAO_SOCIAL \"Razão Social\"\n"
        "  FROM KORVA_VEN.PEDIDO P LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
        " WHERE P.SEQUENCIAL_ROMANEIO = " + numeroSql(romaneio),
        1, 1, 1, pgWordSearch);
    if (!escolhido(v)) return;
    gravaCampo(*MainTable, "NUMERO_PEDIDO", v);
    PedidoExit();
}

void TF_Faturamento_Nota_Saida::B_ClienteClick() {
    EdtCliente->setFocus();
    // Clients whose latest block event is not a block.
    QString sql =
        "SELECT C.NOME_FANTAZIA \"Fantasia\", C.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE \"Código\"\n"
        "  FROM KORVA_FIN.CLIENTE C\n"
        " WHERE NOT EXISTS (SELECT 1 FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE H\n"
        "                    WHERE H.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND H.TIPO = 'B'\n"
        "                      AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE H2\n"
        "                                       WHERE H2.CODIGO_CLIENTE = H.CODIGO_CLIENTE\n"
        "                                         AND (H2.DATA > H.DATA OR (H2.DATA = H.DATA\n"
        "                                              AND H2.ID_HISTORICO_BLOQUEIO > H.ID_HISTORICO_BLOQUEIO))))";
    const QVariant pedido = MainTable->fieldByName("SEQUENCIAL_PEDIDO").value();
    if (metodo() != "METODO_C" && escolhido(pedido) && pedido.toDouble() != 0)
        sql += "\n   AND C.CODIGO_CLIENTE IN (SELECT CR.CODIGO_CLIENTE FROM KORVA_FIN.CLIENTE_REPRESENTANTE CR,\n"
               "         KORVA_VEN.PEDIDO P WHERE CR.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
               "          AND P.SEQUENCIAL_PEDIDO = " + numeroSql(pedido) + ")";
    TF_PesquisaGlobal2 pesquisa(this);
    const QVariant v = pesquisa.Open(sql, 3, 1, 1, pgWordSearch);
    if (!escolhido(v)) return;
    gravaCampo(*MainTable, "CODIGO_CLIENTE", v);
    ClienteExit();
}

void TF_Faturamento_Nota_Saida::B_CategoriaClick() {
    EdtCategoria->setFocus();
    const QVariant v = pesquisaGlobal(this,
                                      "SELECT DESCRICAO \"Descrição\", SEQUENCIAL_CATEGORIA_PEDIDO \"Código\"\n"
                                      "  FROM KORVA_VEN.CATEGORIA_PEDIDO WHERE UPPER(DESCRICAO) LIKE :WordSearch\n"
                                      " ORDER BY DESCRICAO",
                                      2, true);
    if (!escolhido(v)) return;
    gravaCampo(*MainTable, "SEQUENCIAL_CATEGORIA_PEDIDO", v);
    CategoriaExit();
    B_AdicionaItem->click();
}

void TF_Faturamento_Nota_Saida::B_TransportadoraClick() {
    EdtTransportadora->setFocus();
    const QVariant v = pesquisaGlobal(this,
                                      "SELECT RAZAO_SOCIAL \"Razão Social\", SEQUENCIAL_TRANSPORTADORA \"Código\"\n"
                                      "  FROM KORVA_VEN.TRANSPORTADORA ORDER BY RAZAO_SOCIAL",
                                      2, false);
    if (!escolhido(v)) return;
    gravaCampo(*MainTable, "SEQUENCIAL_TRANSPORTADORA", v);
    TransportadoraExit();
}

void TF_Faturamento_Nota_Saida::B_EspecieClick() {
    pesquisaCaixa(this, Edit1,
                  "SELECT DESCRICAO \"Descrição\", ID_ESPECIE_COBRANCA \"Código\"\n"
                  "  FROM KORVA_FIN.ESPECIE_COBRANCA ORDER BY DESCRICAO",
                  [this] { Edit1Exit(); });
}

void TF_Faturamento_Nota_Saida::B_AgenteClick() {
    pesquisaCaixa(this, Edit2,
                  "SELECT RAZAO_SOCIAL \"Razão Social\", CODIGO_REPRESENTANTE \"Código\"\n"
                  "  FROM KORVA_FIN.REPRESENTANTE ORDER BY RAZAO_SOCIAL",
                  [this] { Edit2Exit(); });
}

void TF_Faturamento_Nota_Saida::B_CondicaoClick() {
    // The conditions the client's situation allows.
    pesquisaCaixa(
        this, Edit3,
        "SELECT CP.DESCRICAO \"Descrição\", CP.CODIGO_CONDICAO_PAGAMENTO \"Código\"\n"
        "  FROM KORVA_VEN.CONDICAO_PAGAMENTO CP\n"
        " WHERE CP.SEQUENCIAL_CONDICAO_PAGAMENTO IN (SELECT CS.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
        "         FROM KORVA_FIN.CONDICAO_SITUACAO CS, KORVA_FIN.CLIENTE C\n"
        "        WHERE CS.CODIGO_SITUACAO = C.CODIGO_SITUACAO AND C.CODIGO_CLIENTE = :cliente)\n"
        " ORDER BY CP.DESCRICAO",
        [this] { Edit3Exit(); }, {{"cliente", MainTable->fieldByName("CODIGO_CLIENTE").value()}});
}

void TF_Faturamento_Nota_Saida::AuditoriaItem(const QString& inicio, const QString& acao) {
    db::Query& i = *Q_Item_Saida;
    db::Query& n = *MainTable;
    if (inicio.startsWith("(Inclusão"))
        Log_Korva = inicio + n.fieldByName("NOTA_SAIDA").asString() + " - Valor Total: " +
                    n.fieldByName("VALOR_TOTAL").asString();
    else
        Log_Korva = inicio + i.fieldByName("ID_ITEM_SAIDA_PRODUTO").asString() + " - Quantidade: " +
                    i.fieldByName("QUANTIDADE").asString() + " - Peso: " + i.fieldByName("PESO").asString() +
                    " - Total: " + i.fieldByName("VALOR_TOTAL").asString();
    Log_Korva += " - Usuário: " + UsuarioBanco() + " - Data: " + DataHoraServidor().date().toString("dd/MM/yyyy");
    GravaLogAuditoria(Log_Korva, acao, "F_Faturamento_Nota_Saida");
}

void TF_Faturamento_Nota_Saida::CalculaPesoB() {
    db::Query bloco;
    bloco.setSql("BEGIN\n  KORVA_VEN.PKG_NOTA_SAIDA.CALCULA_PESO_B(SEQUENCIAL => :SEQUENCIAL);\n  COMMIT;\nEND;");
    bloco.paramByName("SEQUENCIAL").setValue(MainTable->fieldByName("SEQUENCIAL_NOTA_SAIDA").value());
    bloco.execSQL();
    // The note is read again for the weights the routine stored; what the user changed in it meanwhile
    // (its totals among them) is kept.
    db::Query& n = *MainTable;
    const bool editava = editando(n);
    QList<std::pair<QString, QVariant>> pendentes;
    if (editava)
        for (int i = 0; i < n.fieldCount(); ++i) {
            const QString campo = n.field(i).fieldName().toUpper();
            if (campo != "PESO_LIQUIDO" && campo != "PESO_BRUTO") pendentes << std::pair{campo, n.field(i).value()};
        }
    if (editava) n.cancel();
    browser_->Ativa_Query(F_Faturamento ? F_Faturamento->Q_Romaneio->fieldByName("SEQUENCIAL_ROMANEIO").asFloat() : 0);
    if (!editava) return;
    n.edit();
    for (const auto& [campo, valor] : pendentes)
        if (db::Field* f = n.findField(campo); f && f->value() != valor) f->setValue(valor);
}

void TF_Faturamento_Nota_Saida::B_AdicionaItemClick() {
    AuditoriaItem("(Inclusão - Itens NF) - Nota Saída: ", "insert");
    gravaNota();
    item_->NovoRegistro(*Q_Item_Saida);
    Atualiza_Totais();
    if (metodo() == "METODO_B") CalculaPesoB();
}

void TF_Faturamento_Nota_Saida::B_ModificaItemClick() {
    if (Q_Item_Saida->isEmpty()) return;
    AuditoriaItem("(Alteração - Itens NF) - ID Item Saida Produto: ", "update");
    item_->AlteraRegistro(*Q_Item_Saida);
    Atualiza_Totais();
}

void TF_Faturamento_Nota_Saida::B_ExcluiItemClick() {
    if (Q_Item_Saida->isEmpty()) return;
    AuditoriaItem("(Exclusão - Itens NF [Antes]) - ID Item Saida Produto: ", "delete");
    item_saida = Q_Item_Saida->fieldByName("ID_ITEM_SAIDA_PRODUTO").asFloat();
    const int antes = Q_Item_Saida->recordCount();
    item_->ExcluiRegistro(*Q_Item_Saida);
    if (Q_Item_Saida->recordCount() < antes) {
        db::Connection& c = db::defaultDatabase()->connection();
        const double pesagens =
            c.scalar("SELECT NVL(SUM(PESO), 0) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO = :I",
                     {{"I", item_saida}})
                .toDouble();
        c.execute("DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO = :I", {{"I", item_saida}});
        const bool distribuicao = browser_->cargaDistribuicao();
        if (empresaFrigorifico() && distribuicao)
            c.execute("UPDATE KORVA_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL\n"
                      " WHERE ID_ITEM_SAIDA_PRODUTO = :I AND DISTRIBUIDO = 1",
                      {{"I", item_saida}});
        // The deleted item's weighings leave the note's net weight.
        if (pesagens != 0) somaPesoLiquido(-pesagens);
        if (metodo() == "METODO_B") CalculaPesoB();
    }
    Atualiza_Totais();
}

void TF_Faturamento_Nota_Saida::Q_Item_SaidaAfterInsert() {
    db::Query& i = *Q_Item_Saida;
    i.fieldByName("ID_ITEM_SAIDA_PRODUTO").setValue(ProximoSequencial("korva_ven.sq_item_saida_produto"));
    i.fieldByName("SEQUENCIAL_NOTA_SAIDA").setValue(MainTable->fieldByName("SEQUENCIAL_NOTA_SAIDA").value());
    i.fieldByName("VALOR_UNITARIO").setValue(0);
    i.fieldByName("QUANTIDADE").setValue(0);
    i.fieldByName("DESCONTO").setValue(0);
    i.fieldByName("TIPO_UNIDADE_MEDIDA").setValue("P");
    if (metodo() == "METODO_B") {
        i.fieldByName("PESO").setValue(0);
        i.fieldByName("TIPO_UNIDADE_MEDIDA").setValue("U");
    }
}

void TF_Faturamento_Nota_Saida::Q_Item_SaidaBeforePost() {
    db::Query& i = *Q_Item_Saida;
    db::Connection& c = db::defaultDatabase()->connection();
    i.fieldByName("SEQUENCIAL_PRODUTO").setValue(c.scalar(
        "SELECT SEQUENCIAL_PRODUTO FROM KORVA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :C", {{"C", i.fieldByName("CODIGO_PRODUTO").value()}}));
    i.fieldByName("DESCRICAO_TIPO_UNIDADE").setValue(i.fieldByName("TIPO_UNIDADE_MEDIDA").asString() == "U" ? "Unidade" : "Peso");
    if (i.fieldByName("VALOR_UNITARIO_PAUTA").isNull()) {
        const QVariant preco = c.scalar(
            "SELECT IP.PRECO FROM KORVA_VEN.ITEM_PRECO IP, KORVA.CONFIG_KORVA K WHERE IP.SEQUENCIAL_TABELA_PRECO = "
            "K.TABELA_PAUTA AND IP.SEQUENCIAL_PRODUTO = :P AND IP.PRECO > 0",
            {{"P", i.fieldByName("SEQUENCIAL_PRODUTO").value()}});
        i.fieldByName("VALOR_UNITARIO_PAUTA").setValue(preco.isValid() && !preco.isNull() ? preco.toDouble() : 0.0);
    }
    if (i.fieldByName("CODIGO_NATUREZA_OPERACAO").isNull() || i.fieldByName("ALIQUOTA_ICMS").isNull() ||
        i.fieldByName("ALIQUOTA_REDUCAO").isNull()) {
        // The product's ICMS group line for the note's category and the client's region, as every other
        // outgoing item reads it.
        const db::ResultSet g = c.select(
            "SELECT G.CODIGO_NATUREZA_OPERACAO, NVL(G.ALIQUOTA, 0), NVL(G.REDUCAO, 0)\n"
            "  FROM KORVA_VEN.ITEM_GRUPO_ICMS G, KORVA_VEN.PRODUTO P, KORVA_FIN.CLIENTE C, KORVA_MAT.ESTADO E\n"
            " WHERE P.SEQUENCIAL_PRODUTO = :P AND G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS\n"
            "   AND G.SEQUENCIAL_CATEGORIA_PEDIDO = :CAT AND C.CODIGO_CLIENTE = :CLI AND E.UF = C.UF\n"
            "   AND G.DESTINO = E.CODIGO_REGIAO_UF",
            {{"P", i.fieldByName("SEQUENCIAL_PRODUTO").value()},
             {"CAT", MainTable->fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value()},
             {"CLI", MainTable->fieldByName("CODIGO_CLIENTE").value()}});
        if (g.rows.isEmpty()) {
            ui::showMessage("Grupo Icms não encontrado para o produto!", ui::MessageKind::Information);
            throw ui::Abort();
        }
        i.fieldByName("CODIGO_NATUREZA_OPERACAO").setValue(g.rows[0][0]);
        i.fieldByName("ALIQUOTA_ICMS").setValue(g.rows[0][1]);
        i.fieldByName("ALIQUOTA_REDUCAO").setValue(g.rows[0][2]);
    }
}

void TF_Faturamento_Nota_Saida::Atualiza_Totais() {
    db::Connection& c = db::defaultDatabase()->connection();
    const QVariant nota = MainTable->fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
    const double ipi = c.scalar("SELECT NVL(SUM(IMPOSTO_DEBITADO), 0) FROM KORVA_FIS.TRIBUTACAO_SAIDA "
                                "WHERE SEQUENCIAL_NOTA_SAIDA = :N AND TIPO_IMPOSTO = 2",
                                {{"N", nota}})
                           .toDouble();
    const double frete = MainTable->fieldByName("FRETE").asFloat();
    Q_Totais->close();
    if (empresaFrigorifico()) {
        Q_Totais->setSql(totais(true));
        Q_Totais->paramByName("Valor_IPI").setValue(ipi);
        Q_Totais->paramByName("ICMS_Substituicao")
            .setValue(c.scalar("SELECT NVL(SUM(IMPOSTO_DEBITADO), 0) FROM KORVA_FIS.TRIBUTACAO_SAIDA WHERE "
                               "SEQUENCIAL_NOTA_SAIDA = :N AND TIPO_IMPOSTO = 1 AND TIPO_TRIBUTACAO = 5",
                               {{"N", nota}})
                          .toDouble());
        const int fixo = BuscaValor("KORVA_VEN.CATEGORIA_PEDIDO", "FRETE_VALOR_FIXO", "SEQUENCIAL_CATEGORIA_PEDIDO", "",
                                    MainTable->fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value())
                             .toInt();
        Q_Totais->paramByName("valor_frete").setValue(fixo == 1 ? frete : 0.0);
    } else {
        Q_Totais->setSql(sqlTotais_);
        const bool metodoD = metodo() == "METODO_D";
        Q_Totais->paramByName("valor_frete").setValue(metodoD ? 0.0 : frete);
        Q_Totais->paramByName("Valor_IPI").setValue(metodoD ? ipi : 0.0);
    }
    abreDaNota(*Q_Totais);
    Lb_TotalProdutos->setCaption(db::formatFloat(",0.00", Q_Totais->fieldByName("TOTAL_PRODUTOS").asFloat()));
    Lb_TotalDescontos->setCaption(db::formatFloat(",0.00", Q_Totais->fieldByName("TOTAL_DESCONTOS").asFloat()));
    Lb_TotalNota->setCaption(db::formatFloat(",0.00", Q_Totais->fieldByName("TOTAL_NOTA").asFloat()));
    double quantidade = 0;
    const db::Bookmark volta = Q_Item_Saida->bookmark();
    for (Q_Item_Saida->first(); !Q_Item_Saida->eof(); Q_Item_Saida->next())
        quantidade += Q_Item_Saida->fieldByName("QUANTIDADE").asFloat();
    if (Q_Item_Saida->bookmarkValid(volta)) Q_Item_Saida->gotoBookmark(volta);
    abreDaNota(*Q_Desconto_Nota);
    abreDaNota(*Q_Total_Desconto);
    if (!editando(*MainTable)) MainTable->edit();
    MainTable->fieldByName("VALOR_TOTAL").setValue(Q_Totais->fieldByName("TOTAL_NOTA").value());
    MainTable->fieldByName("TOTAL_PRODUTOS").setValue(Q_Totais->fieldByName("TOTAL_PRODUTOS").value());
    MainTable->fieldByName("QUANTIDADE_VOLUMES").setValue(quantidade);
}

void TF_Faturamento_Nota_Saida::B_GerarTributosClick() {
    gravaNota();
    db::Query bloco;
    bloco.setSql("BEGIN\n  korva_ven.pkg_nota_saida.TRIBUTACAO(sequencial_nota_saida => :sequencial_nota_saida);\nEND;");
    const QVariant nota = MainTable->fieldByName("SEQUENCIAL_NOTA_SAIDA").value();
    bloco.paramByName("sequencial_nota_saida").setValue(nota);
    bloco.execSQL();
    abreDaNota(*Q_Tributacao_Saida);
    db::Connection& c = db::defaultDatabase()->connection();
    if (!editando(*MainTable)) MainTable->edit();
    MainTable->fieldByName("CODIGO_NATUREZA_OPERACAO").setValue(c.scalar("SELECT KORVA_VEN.CODIGO_NATUREZA(:N) FROM DUAL", {{"N", nota}}));
    MainTable->fieldByName("DESCRICAO_NATUREZA_OPERACAO")
        .setValue(c.scalar("SELECT SUBSTR(KORVA_VEN.DESCRICAO_NATUREZA(:N), 1, 20) FROM DUAL", {{"N", nota}}));
}

QString TF_Faturamento_Nota_Saida::TipoDesconto(const QString& descricao) {
    if (descricao == "Promocional") return "PR";
    if (descricao == "Especial") return "ES";
    if (descricao == "Concedido") return "CO";
    // The Suframa and dispensed-ICMS discounts keep their own codes when a row of theirs is edited.
    if (descricao == "Suframa") return "SF";
    if (descricao == "ICMS Dispensado") return "IC";
    return "TR";
}

void TF_Faturamento_Nota_Saida::B_AdicionaDescontoClick() {
    DBGridDescontos->setFocus();
    gravaNota();
    Q_Desconto_Nota->append();
    Q_Desconto_Nota->fieldByName("ID_NOTA_SAIDA_DESCONTO").setValue(ProximoSequencial("korva_mat.sq_nota_saida_desconto"));
    Q_Desconto_Nota->fieldByName("SEQUENCIAL_NOTA_SAIDA").setValue(MainTable->fieldByName("SEQUENCIAL_NOTA_SAIDA").value());
    Q_Desconto_Nota->fieldByName("TIPO").setValue("PR");
    Q_Desconto_Nota->fieldByName("DESCRICAO_TIPO").setValue("Promocional");
}

void TF_Faturamento_Nota_Saida::B_ExcluiDescontoClick() {
    if (Q_Desconto_Nota->isEmpty()) return;
    if (ui::ask("Deseja excluir registro?", ui::Buttons::YesNo, ui::mrNone, {}, ui::MessageKind::Confirmation) == ui::mrYes) {
        try {
            Q_Desconto_Nota->deleteRecord();
            Q_Desconto_Nota->applyUpdates();
            Q_Desconto_Nota->commitUpdates();
        } catch (...) {
            Q_Desconto_Nota->cancelUpdates();
            Atualiza_Totais();
            throw;
        }
    }
    Atualiza_Totais();
}

void TF_Faturamento_Nota_Saida::AbreTitulos() { abreDaNota(*Q_Titulos); }

void TF_Faturamento_Nota_Saida::B_GerarTitulosClick() {
    auto exige = [this](bool ok, const QString& msg, ui::Edit* box) {
        if (ok) return;
        ui::showMessage(msg, ui::MessageKind::Warning);
        box->setFocus();
        throw ui::Abort();
    };
    exige(Edit2->text().toDouble() != 0, "Agente de Vendas deve ser informado!", Edit2);
    exige(Edit1->text().toDouble() != 0, "Espécie de cobrança deve ser informada!", Edit1);
    exige(Edit3->text().trimmed() != "0" && !Edit3->text().trimmed().isEmpty(), "Condição de Pagamento deve ser informada!",
          Edit3);
    const QVariant condicao = BuscaValor("korva_ven.condicao_pagamento", "sequencial_condicao_pagamento",
                                         "codigo_condicao_pagamento", "", Edit3->text().trimmed());
    if (!condicao.isValid() || condicao.isNull()) {
        ui::showMessage("Condição de Pagamento não cadastrada!", ui::MessageKind::Warning);
        Edit3->setFocus();
        throw ui::Abort();
    }
    gravaNota();
    db::Query bloco;
    bloco.setSql("BEGIN\n  KORVA_VEN.PKG_NOTA_SAIDA.GERA_TITULO(:sequencial_nota_saida,:agente,:especie,:condicao);\n"
                 "  COMMIT;\nEND;");
    bloco.paramByName("sequencial_nota_saida").setValue(MainTable->fieldByName("SEQUENCIAL_NOTA_SAIDA").value());
    bloco.paramByName("agente").setValue(Edit2->text().toDouble());
    bloco.paramByName("especie").setValue(Edit1->text().toDouble());
    bloco.paramByName("condicao").setValue(condicao);
    bloco.execSQL();
    AbreTitulos();
}

namespace {
// The agent and species boxes must be filled before a title is typed.
void exigeAgenteEspecie(TF_Faturamento_Nota_Saida& d) {
    for (auto [box, msg] : {std::pair{d.Edit2, "Agente de Vendas deve ser informado!"},
                            {d.Edit1, "Espécie de cobrança deve ser informada!"}})
        if (box->text().toDouble() == 0) {
            ui::showMessage(msg, ui::MessageKind::Warning);
            box->setFocus();
            throw ui::Abort();
        }
}
}  // namespace

void TF_Faturamento_Nota_Saida::B_AdicionarTitulosClick() {
    if (MainTable->state() == db::DataSetState::Insert) gravaNota();
    exigeAgenteEspecie(*this);
    TF_Titulo_Receber_Novo titulos(this);
    titulos.avulsa = false;
    titulos.Abre(0, -1);
    db::Query& t = *titulos.Q_Titulo_Receber;
    db::Query& n = *MainTable;
    t.insert();
    t.fieldByName("CODIGO_CLIENTE").setValue(n.fieldByName("CODIGO_CLIENTE").value());
    t.fieldByName("CODIGO_EMPRESA").setValue(n.fieldByName("CODIGO_EMPRESA").value());
    t.fieldByName("CODIGO_EMPRESA_LOCAL").setValue(n.fieldByName("CODIGO_EMPRESA").value());
    t.fieldByName("DATA_EMISSAO").setValue(n.fieldByName("DATA_EMISSAO").value());
    t.fieldByName("ORIGEM").setValue("F");
    const QVariant especie = Edit1->text().toDouble();
    t.fieldByName("SEQUENCIAL_ESPECIE_TITULO")
        .setValue(BuscaValor("korva_fin.especie_cobranca", "sequencial_especie_titulo", "id_especie_cobranca", "", especie));
    t.fieldByName("CODIGO_EMPENHO")
        .setValue(BuscaValor("korva_fin.especie_cobranca", "codigo_empenho", "id_especie_cobranca", "", especie));
    t.fieldByName("CODIGO_ESPECIE")
        .setValue(BuscaValor("korva_fin.especie_titulo", "codigo_especie", "sequencial_especie_titulo", "",
                             t.fieldByName("SEQUENCIAL_ESPECIE_TITULO").value()));
    t.fieldByName("ID_ESPECIE_COBRANCA").setValue(especie);
    t.fieldByName("CODIGO_REPRESENTANTE").setValue(Edit2->text().toDouble());
    if (empresaFrigorifico()) {
        t.fieldByName("VALOR").setValue(n.fieldByName("VALOR_TOTAL").value());
        t.fieldByName("NUMERO_TITULO")
            .setValue(n.fieldByName("NOTA_SAIDA").asString() + "-" +
                      (Q_Titulos->active() && !Q_Titulos->isEmpty() ? Q_Titulos->fieldByName("CONTADOR").asString()
                                                                      : QString("1")));
    }
    TF_Titulo_Receber_Novo_Detalhe& d = *titulos.detalhe();
    d.MovrenDBRadioGroup1->setEnabled(false);
    d.B_Novo->setVisible(false);
    d.Novo1->setVisible(false);
    d.Novo1->setEnabled(false);
    d.AlteraRegistro(t);
    AbreTitulos();
}

void TF_Faturamento_Nota_Saida::B_ModificarTitulosClick() {
    if (!Q_Titulos->active() || Q_Titulos->isEmpty()) return;
    TF_Titulo_Receber_Novo titulos(this);
    titulos.avulsa = false;
    titulos.Abre(Q_Titulos->fieldByName("CODIGO_EMPRESA").value(), Q_Titulos->fieldByName("SEQUENCIAL_TITULO_RECEBER").value(),
                 "S", "S", "S");
    titulos.detalhe()->B_Novo->setVisible(false);
    titulos.detalhe()->AlteraRegistro(*titulos.Q_Titulo_Receber);
    AbreTitulos();
}

// --- Item editor ---------------------------------------------------------------------------------------

TF_Faturamento_Nota_Saida_Item::TF_Faturamento_Nota_Saida_Item(TF_Faturamento_Nota_Saida* nota)
    : TF_DetailGrid2(nota, "F_Faturamento_Nota_Saida_Item"), nota_(nota) {
    F_Faturamento_Nota_Saida_Item = this;
    setCaption("Detalhes Item");
    db::DataSource* ds = nota->DS_Item_Saida;
    auto* l1 = ui::addRow(Corpo);
    EdtProduto = campo(l1, this, ds, "EdtProduto", "Produto", "CODIGO_PRODUTO");
    EdtProduto->onExit = [this](QObject*) {
        if (!MainTable || !editando(*MainTable)) return;
        MainTable->fieldByName("DESCRICAO_PRODUTO")
            .setValue(BuscaValor("KORVA_VEN.Produto", "Descricao", "Codigo_Produto", "", EdtProduto->text()));
    };
    B_Produto = botaoPesquisa(this, l1, EdtProduto, "B_Produto", [this] { B_ProdutoClick(); });
    EdtDescricao = campo(l1, this, ds, "EdtDescricao", "Descrição", "DESCRICAO_PRODUTO");
    EdtDescricao->setReadOnly(true);
    auto* l2 = ui::addRow(Corpo);
    EdtQuantidade = campo(l2, this, ds, "EdtQuantidade", "Quantidade", "QUANTIDADE");
    EdtValorUnitario = campo(l2, this, ds, "EdtValorUnitario", "Valor Unitário", "VALOR_UNITARIO");
    Lb_Desconto = new ui::Label(this, "Lb_Desconto", "Desconto");
    l2->addWidget(Lb_Desconto);
    EdtDesconto = new ui::DBEdit(this, "EdtDesconto");
    EdtDesconto->bind(ds, "DESCONTO");
    l2->addWidget(EdtDesconto);
    Lb_Percentual = new ui::Label(this, "Lb_Percentual", "%");
    l2->addWidget(Lb_Percentual);
    EdtPeso = campo(l2, this, ds, "EdtPeso", "Peso", "PESO");
    auto* l3 = ui::addRow(Corpo);
    RgTipoUnidade = new ui::DBRadioGroup(this, "RgTipoUnidade", "Tipo Unidade");
    RgTipoUnidade->setItems({"Peso", "Unidade"});
    RgTipoUnidade->setValues({"P", "U"});
    RgTipoUnidade->bind(ds, "TIPO_UNIDADE_MEDIDA");
    RgTipoUnidade->onClick = [this](QObject*) { Valor_Total(); };
    l3->addWidget(RgTipoUnidade);
    EdtValorTotal = campo(l3, this, ds, "EdtValorTotal", "Valor Total", "VALOR_TOTAL");
    EdtPauta = campo(l3, this, ds, "EdtPauta", "Pauta", "VALOR_UNITARIO_PAUTA");
    EdtValorTotal->setReadOnly(true);
    EdtPauta->setReadOnly(true);
    for (ui::DBEdit* e : {EdtQuantidade, EdtValorUnitario, EdtDesconto}) e->onExit = [this](QObject*) { Valor_Total(); };

    Q_Item_Lote = consulta(
        "SELECT ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, ID_LOTE, PESO, NUMERO_CAIXA, DATA_PRODUCAO\n"
        "  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO = :id_item_saida_produto\n"
        " ORDER BY ID_ITEM_SAIDA_PRODUTO_LOTE");
    Q_Item_Lote->cachedUpdates = true;
    Upd_Item_Lote = new db::UpdateSql();
    Upd_Item_Lote->insertSQL.setText(
        "INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, ID_LOTE, PESO,\n"
        " NUMERO_CAIXA, DATA_PRODUCAO) VALUES (:ID_ITEM_SAIDA_PRODUTO_LOTE, :ID_ITEM_SAIDA_PRODUTO, :ID_LOTE, :PESO,\n"
        " :NUMERO_CAIXA, :DATA_PRODUCAO)");
    Upd_Item_Lote->modifySQL.setText(
        "UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE SET ID_LOTE = :ID_LOTE, PESO = :PESO, NUMERO_CAIXA = :NUMERO_CAIXA,\n"
        " DATA_PRODUCAO = :DATA_PRODUCAO WHERE ID_ITEM_SAIDA_PRODUTO_LOTE = :OLD_ID_ITEM_SAIDA_PRODUTO_LOTE");
    Upd_Item_Lote->deleteSQL.setText(
        "DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO_LOTE = :OLD_ID_ITEM_SAIDA_PRODUTO_LOTE");
    Q_Item_Lote->updateObject = Upd_Item_Lote;
    // Each posted or deleted weighing is stored at once. A new weighing adds its weight to the note's net
    // weight and a deleted one takes its weight off again; an edited weighing leaves it as it is, so the
    // note keeps the weight it was given before its weighings.
    Q_Item_Lote->beforePost = [this](db::Query& q) { pesagemNova_ = q.state() == db::DataSetState::Insert; };
    Q_Item_Lote->afterPost = [this](db::Query& q) {
        const double peso = q.fieldByName("PESO").asFloat();
        q.applyUpdates();
        q.commitUpdates();
        if (pesagemNova_) nota_->somaPesoLiquido(peso);
        pesagemNova_ = false;
    };
    Q_Item_Lote->beforeDelete = [this](db::Query& q) { pesoExcluido_ = q.fieldByName("PESO").asFloat(); };
    Q_Item_Lote->afterDelete = [this](db::Query& q) {
        q.applyUpdates();
        q.commitUpdates();
        nota_->somaPesoLiquido(-pesoExcluido_);
    };
    Q_Item_Lote->afterOpen = [](db::Query& q) { q.fieldByName("PESO").setDisplayFormat(",0.000"); };
    DS_Item_Lote = new db::DataSource(Q_Item_Lote);
    auto* lb = ui::addRow(Corpo);
    B_AdicionaPesagem = botao(this, lb, "B_AdicionaPesagem", "Adiciona Pesagem", [this] {
        DBGrid1->setFocus();
        if (editando(*MainTable)) {
            Grava();
            MainTable->edit();
        }
        Q_Item_Lote->append();
        Q_Item_Lote->fieldByName("ID_ITEM_SAIDA_PRODUTO_LOTE").setValue(ProximoSequencial("korva_ven.sq_item_saida_produto_lote"));
        Q_Item_Lote->fieldByName("ID_ITEM_SAIDA_PRODUTO").setValue(MainTable->fieldByName("ID_ITEM_SAIDA_PRODUTO").value());
    });
    B_ModificaPesagem = botao(this, lb, "B_ModificaPesagem", "Modifica Pesagem", [this] { Q_Item_Lote->edit(); });
    B_ExcluiPesagem = botao(this, lb, "B_ExcluiPesagem", "Exclui Pesagem", [this] {
        if (Q_Item_Lote->isEmpty()) return;
        if (ui::ask("Deseja excluir registro?", ui::Buttons::YesNo, ui::mrNone, {}, ui::MessageKind::Confirmation) != ui::mrYes)
            return;
        try {
            Q_Item_Lote->deleteRecord();
        } catch (...) {
            Q_Item_Lote->cancelUpdates();
            throw;
        }
    });
    lb->addStretch();
    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    DBGrid1->setDataSource(DS_Item_Lote);
    PopupMenuPesagens = new ui::PopupMenu(this, "PopupMenuPesagens");
    AdicionaPesagem1 = entrada(PopupMenuPesagens, "AdicionaPesagem1", "&Adiciona", B_AdicionaPesagem);
    ModificaPesagem1 = entrada(PopupMenuPesagens, "ModificaPesagem1", "&Modifica", B_ModificaPesagem);
    ModificaPesagem1->setVisible(false);
    ExcluiPesagem1 = entrada(PopupMenuPesagens, "ExcluiPesagem1", "&Exclui", B_ExcluiPesagem);
    ui::setPopupMenu(DBGrid1, PopupMenuPesagens);
    DBGrid1->addColumn("ID_LOTE", "Lote", 80);
    DBGrid1->addColumn("PESO", "Peso", 80);
    DBGrid1->addColumn("NUMERO_CAIXA", "Caixa", 60);
    DBGrid1->addColumn("DATA_PRODUCAO", "Produção", 80);
    Corpo->addWidget(DBGrid1, 1);
    onCloseQuery = [this](ui::Form&, bool& pode) { FormCloseQuery(pode); };
    finishCreate();
}

TF_Faturamento_Nota_Saida_Item::~TF_Faturamento_Nota_Saida_Item() {
    runDestroy();
    if (F_Faturamento_Nota_Saida_Item == this) F_Faturamento_Nota_Saida_Item = nullptr;
    delete DBGrid1;
    delete DS_Item_Lote;
    delete Q_Item_Lote;
    delete Upd_Item_Lote;
}

void TF_Faturamento_Nota_Saida_Item::abrePesagens() {
    Q_Item_Lote->close();
    Q_Item_Lote->paramByName("id_item_saida_produto").setValue(MainTable->fieldByName("ID_ITEM_SAIDA_PRODUTO").value());
    Q_Item_Lote->open();
}

void TF_Faturamento_Nota_Saida_Item::FormShow() {
    const QString ramo = RamoAtividadeEmpresa(nota_->MainTable->fieldByName("CODIGO_EMPRESA").asFloat());
    if (ramo == "FRIG") {
        resize(width(), 218);
        EdtPeso->setEnabled(true);
    }
    const bool alterando = MainTable->state() == db::DataSetState::Edit;
    EdtProduto->setEnabled(!alterando);
    EdtProduto->setColor(ui::stringToColor(alterando ? "clMenu" : "clWindow"));
    B_Produto->setEnabled(!alterando);
    FirstTabField = alterando ? static_cast<QWidget*>(EdtQuantidade) : static_cast<QWidget*>(EdtProduto);
    TF_DetailGrid2::FormShow();
    abrePesagens();
    for (QWidget* w : std::initializer_list<QWidget*>{Lb_Desconto, Lb_Percentual, EdtDesconto}) w->setVisible(false);
}

void TF_Faturamento_Nota_Saida_Item::B_ProdutoClick() {
    EdtProduto->setFocus();
    QString sql = "SELECT P.DESCRICAO \"Descrição\", P.CODIGO_PRODUTO \"Código\" FROM KORVA_VEN.PRODUTO P";
    QList<QPair<QString, QVariant>> parametros;
    const QVariant pedido = nota_->MainTable->fieldByName("SEQUENCIAL_PEDIDO").value();
    if (nota_->metodo() != "METODO_C" && escolhido(pedido) && pedido.toDouble() != 0) {
        sql += "\n WHERE P.SEQUENCIAL_PRODUTO IN (SELECT IP.SEQUENCIAL_PRODUTO FROM KORVA_VEN.ITEM_PEDIDO IP\n"
               "                                 WHERE IP.SEQUENCIAL_PEDIDO = :sequencial_pedido)";
        parametros << qMakePair(QString("sequencial_pedido"), pedido);
    }
    sql += "\n ORDER BY P.DESCRICAO";
    const QVariant v = pesquisaGlobal(this, sql, 2, false, parametros);
    if (!escolhido(v) || !MainTable) return;
    gravaCampo(*MainTable, "CODIGO_PRODUTO", v);
    if (EdtProduto->onExit) EdtProduto->onExit(EdtProduto);
}

double TF_Faturamento_Nota_Saida_Item::ValorItem(const QString& ramo, const QString& tipoUnidade, int indiceTipo,
                                                 double quantidade, double peso, double valorUnitario, double desconto) {
    const bool porPeso = ramo == "FRIG" && !(tipoUnidade != "P" && indiceTipo != 0);
    const double base = porPeso ? peso : quantidade;
    return Arredonda(2, base * valorUnitario - base * valorUnitario * desconto / 100);
}

void TF_Faturamento_Nota_Saida_Item::Valor_Total() {
    if (!MainTable || !editando(*MainTable)) return;
    db::Query& i = *MainTable;
    const QString ramo = RamoAtividadeEmpresa(nota_->MainTable->fieldByName("CODIGO_EMPRESA").asFloat());
    i.fieldByName("VALOR_TOTAL")
        .setValue(ValorItem(ramo, i.fieldByName("TIPO_UNIDADE_MEDIDA").asString(), RgTipoUnidade->itemIndex(),
                            i.fieldByName("QUANTIDADE").asFloat(), i.fieldByName("PESO").asFloat(),
                            i.fieldByName("VALOR_UNITARIO").asFloat(), i.fieldByName("DESCONTO").asFloat()));
}

void TF_Faturamento_Nota_Saida_Item::Verifica_Pesagens() {
    if (!Q_Item_Lote->active() || Q_Item_Lote->isEmpty()) return;
    db::Query& i = *MainTable;
    QString pesagens, quantidade;
    if (RgTipoUnidade->itemIndex() == 1) {
        pesagens = db::formatFloat(",0", Q_Item_Lote->recordCount());
        quantidade = db::formatFloat(",0", double(qint64(i.fieldByName("QUANTIDADE").asFloat())));
    } else {
        double soma = 0;
        const db::Bookmark volta = Q_Item_Lote->bookmark();
        for (Q_Item_Lote->first(); !Q_Item_Lote->eof(); Q_Item_Lote->next()) soma += Q_Item_Lote->fieldByName("PESO").asFloat();
        Q_Item_Lote->gotoBookmark(volta);
        pesagens = db::formatFloat(",0.000", soma);
        quantidade = db::formatFloat(",0.000", i.fieldByName("QUANTIDADE").asFloat());
    }
    if (pesagens == quantidade) return;
    ui::showMessage("O total de pesagens ( " + pesagens + " ), não confere com a quantidade do item ( " + quantidade + " ) !",
                    ui::MessageKind::Error);
    if (!editando(i)) i.edit();
    throw ui::Abort();
}

void TF_Faturamento_Nota_Saida_Item::B_NovoClick() {
    if (editando(*Q_Item_Lote)) Q_Item_Lote->post();
    Verifica_Pesagens();
    TF_DetailGrid2::B_NovoClick();
}

void TF_Faturamento_Nota_Saida_Item::FormCloseQuery(bool& canClose) {
    TF_DetailGrid2::FormCloseQuery(canClose);
    if (!canClose) return;
    if (editando(*Q_Item_Lote)) Q_Item_Lote->post();
    if (nota_->metodo() != "METODO_C") Verifica_Pesagens();
    const QVariant atual = MainTable->active() && !MainTable->isEmpty()
                               ? MainTable->fieldByName("ID_ITEM_SAIDA_PRODUTO").value()
                               : QVariant();
    MainTable->close();
    MainTable->open();
    if (atual.isValid()) MainTable->locate("ID_ITEM_SAIDA_PRODUTO", atual);
}
