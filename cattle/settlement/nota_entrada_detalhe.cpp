/*
 * Builds and runs the editor of one incoming note: header, lines, taxes, payables, settlement rows
 * and promissory notes. The header fields are bound to the browser window's main data source,
 * while each child query holds the rows of one tab for the same SEQUENCIAL_NOTA_ENTRADA. An item
 * command first stores the header, then opens a dialog on the child query, whose hooks validate
 * the row, write it and have the database packages regenerate the taxes; the header totals are
 * then computed again. FormShow has to run before the other handlers, because it opens the
 * queries, sets parameters that later reopenings reuse and sets the flags (travada_, encerrado_,
 * utiliza_nfe, codigo_pais) that decide what is enabled. A refusal shows its message and then
 * throws ui::Abort, which stops the post or the field exit in progress.
 */
#include "cattle/settlement/nota_entrada_detalhe.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "cattle/settlement/nota_entrada.h"
#include "cattle/settlement/nota_entrada_dialogos.h"
#include "cattle/settlement/nota_promissoria.h"
#include "finance/payables/titulo_pagar.h"
#include "finance/payables/titulo_pagar_detalhe.h"
#include "framework/form5.h"
#include "framework/korva.h"
#include "framework/pesquisa_global5.h"
#include "framework/rotinas.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/report/document.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

// Points at the editor built last. The constructor sets it, and the destructor clears it only if
// it still points at the object being destroyed, so closing an older editor does not wipe the
// pointer to a newer one.
TF_NotaEntradaDetalhe* F_NotaEntradaDetalhe = nullptr;

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }

// Returns a heap query that the caller owns; the editor deletes its queries in the destructor.
// Passing an UpdateSql also turns on cached updates, so a posted row reaches the database only
// when applyUpdates runs. That is why the hooks of the editable queries end in applyUpdates and
// commitUpdates.
db::Query* novaQuery(const QString& sql, db::UpdateSql* upd = nullptr) {
    auto* q = new db::Query();
    q->setSql(sql);
    if (upd) {
        q->cachedUpdates = true;
        q->updateObject = upd;
    }
    return q;
}


// Runs the query again for a note, setting just the note parameter and only if the SQL has one.
// Other parameters keep their last value: Q_Outra_Tributacao reopened this way still filters by
// the CODIGO_PAIS that FormShow set. A null note matches no row, since the queries compare the key
// with "=".
void reabre(db::Query& q, const QVariant& nota) {
    q.close();
    if (db::Param* p = q.params().find("SEQUENCIAL_NOTA_ENTRADA")) p->setValue(nota);
    q.open();
}

// Only the value 1 counts as on; null, text that is not a number and values such as 2 all give
// false. The total calculations test integracao_ROZU with "!= 0" instead, so the two tests differ
// for values other than 0 and 1.
bool ativo(const QVariant& v) { return v.toInt() == 1; }

// The caption label of a field laid out with its label.
QLabel* rotuloDe(QWidget* controle) {
    // The label is found through its buddy link, searching the whole window, so it works wherever
    // the row layout placed it. A null control or a control without a caption gives null, which
    // the callers test before they hide or rename the label.
    QWidget* janela = controle ? controle->window() : nullptr;
    if (!janela) return nullptr;
    for (QLabel* l : janela->findChildren<QLabel*>())
        if (l->buddy() == controle) return l;
    return nullptr;
}

// Columns the generated update statements write to ITEM_DESCRICAO_NOTA. They are the table's own
// columns; names the SELECT computes or joins in, such as DESCRICAO_UNIDADE_MEDIDA or "Valor
// Total", stay out because the table could not take them. A new editable column has to be added
// here as well as to the dialog, or its value is not stored.
const QStringList kColunasItem = {
    "SEQUENCIAL_NOTA_ENTRADA", "DESCRICAO", "CODIGO_UNIDADE_MEDIDA", "PESO", "QUANTIDADE", "VALOR_UNITARIO",
    "VALOR_TOTAL_ITEM", "ALIQUOTA_ICMS", "REDUCAO_ICMS", "CODIGO_SITUACAO_TRIBUTARIA", "ALIQUOTA_IPI", "VALOR_IPI",
    "SITUACAO_TRIBUTARIA_IPI", "ID_CLASSIFICACAO_FISCAL", "CODIGO_BASE_CREDITO_PISCOFINS",
    "CODIGO_TIPO_CREDITO_PISCOFINS", "SITUACAO_TRIBUTARIA_PIS", "SITUACAO_TRIBUTARIA_COFINS", "BASE_CALCULO_PIS",
    "BASE_CALCULO_COFINS", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_PIS_NFE",
    "VALOR_COFINS_NFE", "CRED_PRESUMIDO_PISCOFINS"};

// The same role for the cattle lines in ITEM_ESPECIE_NOTA. This table stores the line value as
// VALOR_TOTAL, whereas the descriptive lines store VALOR_TOTAL_ITEM, so the two lists cannot be
// shared.
const QStringList kColunasEspecie = {
    "SEQUENCIAL_NOTA_ENTRADA", "ID_ESPECIE_GADO", "QUANTIDADE", "VALOR_UNITARIO", "VALOR_TOTAL", "ALIQUOTA_ICMS",
    "CODIGO_SITUACAO_TRIBUTARIA", "CODIGO_UNIDADE_MEDIDA", "SITUACAO_TRIBUTARIA_IPI", "BASE_CALCULO_IPI",
    "ALIQUOTA_IPI_NFE", "VALOR_IPI_NFE", "SITUACAO_TRIBUTARIA_PIS", "BASE_CALCULO_PIS", "ALIQUOTA_PERCENTUAL_PIS",
    "VALOR_PIS_NFE", "SITUACAO_TRIBUTARIA_COFINS", "BASE_CALCULO_COFINS", "ALIQUOTA_PERCENTUAL_COFINS",
    "VALOR_COFINS_NFE", "REDUCAO_BASE_ICMS", "BASE_CALCULO_ICMS", "CODIGO_TIPO_CREDITO_PISCOFINS",
    "CODIGO_BASE_CREDITO_PISCOFINS", "CRED_PRESUMIDO_PISCOFINS"};

// Used for the ICMS/IPI lines only. The other taxes live in the same table, TRIBUTACAO_ENTRADA,
// but are written by the hand-made statements of Upd_Outra_Tributacao.
const QStringList kColunasTributacao = {
    "SEQUENCIAL_NOTA_ENTRADA", "CODIGO_TIPO_IMPOSTO", "TIPO_IMPOSTO", "CODIGO_TIPO_TRIBUTACAO",
    "CODIGO_NATUREZA_OPERACAO", "BASE_CALCULO", "ALIQUOTA", "IMPOSTO_CREDITADO", "OBSERVACOES", "REDUCAO_BASE_ICMS",
    "ID_TRIBUTACAO_BASE", "ALIQUOTA_ICMS_CORRESP", "IMPOSTO_CALCULADO"};

// ENCERRADO and CANCELADO are read by Q_Acerto but are not listed here, so editing a settlement
// row in this window does not write them.
const QStringList kColunasAcerto = {
    "ID_ORDEM_COMPRA_GADO", "DATA", "USUARIO", "ID_PROPRIEDADE_RURAL", "SEQUENCIAL_NOTA_ENTRADA", "VALOR_BRUTO",
    "ICMS_ORIGEM", "ALIQUOTA_FUNRURAL", "VALOR_FUNRURAL", "VALOR_ADIANTAMENTO", "VALOR_LIQUIDO", "VALOR_DESPESAS",
    "NOTA_FISCAL_PRODUTOR", "DATA_ICMS", "CIDADE_ICMS", "ESPECIE_ICMS", "SITUACAO_ACERTO"};

// "Valor Total" of a descriptive line: by weight for kilograms, else by quantity.
double valorLinha(db::Query& q) {
    // With a unit price of 12, a weight of 250 and a quantity of 10, unit "KG" gives 3000 and
    // another unit gives 120. The comparison is exact, so "kg" would be priced by quantity. The
    // CASE in the SQL of Q_ItemNota computes the same value for rows just read; the two must
    // change together or a line would change value between posting and reopening.
    const double unit = q.fieldByName("VALOR_UNITARIO").asFloat();
    return q.fieldByName("CODIGO_UNIDADE_MEDIDA").asString() == "KG" ? unit * q.fieldByName("PESO").asFloat()
                                                                    : unit * q.fieldByName("QUANTIDADE").asFloat();
}


// The line grids' context menu "&Adiciona" (Insert), "&Modifica" (Enter), "&Exclui" (Ctrl+Delete): each entry
// runs the tab's command of that button and is enabled as that button is when the menu shows.
ui::PopupMenu* menuLinhas(ui::DBGrid* grade, const std::function<void(int)>& comando,
                          std::initializer_list<ui::SpeedButton*> botoes) {
    auto* menu = new ui::PopupMenu(grade, grade->objectName() + "Menu");
    // The list is copied into a QList because an initializer_list does not own its elements, and
    // the lambda below still needs the buttons long after this call has returned.
    const QList<ui::SpeedButton*> b(botoes);
    const QStringList nomes = {"Adiciona1", "Modifica1", "Exclui1"};
    const QStringList titulos = {"&Adiciona", "&Modifica", "&Exclui"};
    const QStringList teclas = {"Insert", "Enter", "Ctrl+Del"};
    QList<ui::MenuItem*> itens;
    for (int i = 0; i < 3; ++i) {
        ui::MenuItem* item = menu->addItem(nomes[i], titulos[i], ui::textToShortCut(teclas[i]));
        // The index doubles as the command number: 0 inserts, 1 modifies and 2 deletes, the
        // convention of the Comando methods. Reordering the name, title and key lists would
        // therefore change what an entry does. The command is captured by value since the caller's
        // temporary is gone by the time the user clicks.
        item->onClick = [comando, i](QObject*) { comando(i); };
        itens << item;
    }
    // The button states are read each time the menu opens, because they change while the editor is
    // open, for example when afterScroll moves to an imported tax line. The Comando methods test
    // buttons again before they act, so a shortcut does not depend on this refresh alone.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [itens, b] {
        for (int i = 0; i < 3 && i < b.size(); ++i) itens[i]->setEnabled(b[i]->isEnabled());
    });
    ui::setPopupMenu(grade, menu);
    return menu;
}

}  // namespace

// The header is built before the tabs, so Corpo stacks the tabs below the header rows, and
// finishCreate runs last, once the controls and queries exist. Nothing is opened here: the note is
// loaded by FormShow. servico chooses between descriptive lines (true) and cattle lines with
// settlement rows (false) for the life of the window.
TF_NotaEntradaDetalhe::TF_NotaEntradaDetalhe(TF_NotaEntrada* browser, bool servico)
    : TF_DetailGrid5(browser, "F_NotaEntradaDetalhe"), browser_(browser), servico_(servico) {
    F_NotaEntradaDetalhe = this;
    setCaption("Detalhes da Nota Fiscal de Entrada");
    montaCabecalho();
    montaAbas();
    finishCreate();
}

TF_NotaEntradaDetalhe::~TF_NotaEntradaDetalhe() {
    if (F_NotaEntradaDetalhe == this) F_NotaEntradaDetalhe = nullptr;
    // runDestroy comes before the deletes, while the data sources and queries can still be used.
    runDestroy();
    // The order follows the references: data sources point at queries and queries point at their
    // UpdateSql, so each object goes before the one it refers to. A query added in montaAbas has
    // to be added to these lists too, because novaQuery gives it no owner.
    for (db::DataSource* d : {DS_ItemNota, DS_ItemEspecieNota, DS_Tributacao, DS_Outra_Tributacao, DS_Titulo_Pagar, DS_Acerto})
        delete d;
    for (db::Query* q : {Q_Parametros, Q_Consulta_Acerto, Q_OutrosImpostos, Q_ItemNota, Q_ItemEspecieNota, Q_Tributacao,
                         Q_Outra_Tributacao, Q_Titulo_Pagar, Q_Acerto})
        delete q;
    for (db::UpdateSql* u : {Upd_ItemNota, Upd_ItemEspecieNota, Upd_Tributacao, Upd_Outra_Tributacao, Upd_Acerto})
        delete u;
}

// Creates the header rows and binds each field to a column of the browser's main table, so typing
// changes the browser's current record directly. The look-up buttons share one pattern: a function
// that builds the SQL, the number of the result column that goes into the field, and the same exit
// handler the field runs when typed in by hand.
void TF_NotaEntradaDetalhe::montaCabecalho() {
    db::DataSource* ds = browser_->DS_MainTable;
    auto campo = [&](QHBoxLayout* linha, const QString& nome, const QString& rotulo, const QString& coluna) {
        auto* e = ui::labelled(linha, rotulo, new ui::DBEdit(this, nome));
        e->bind(ds, coluna);
        return e;
    };
    auto* l1 = ui::addRow(Corpo);
    DBEditFornecedor = campo(l1, "DBEditFornecedor", "Fornecedor", "CODIGO_FORNECEDOR");
    DBEditFornecedor->onExit = [this](QObject*) { FornecedorExit(); };
    DBEdit25 = campo(l1, "DBEdit25", "Nota Entrada", "NOTA_ENTRADA");
    DBEdit25->onExit = [this](QObject*) { DBEdit25Exit(); };
    DBEdit3 = campo(l1, "DBEdit3", "Espécie", "ESPECIE");
    DBEdit4 = campo(l1, "DBEdit4", "Série", "SERIE");
    // Leaving the kind or the series runs the same handler, because the suggested note number
    // depends on the pair.
    DBEdit3->onExit = DBEdit4->onExit = [this](QObject*) { NumeracaoExit(); };
    DBEditDocumento = campo(l1, "DBEditDocumento", "Documento", "DOCUMENTO");
    DBEditNumeroComplemento = campo(l1, "DBEditNumeroComplemento", "a", "NUMERO_COMPLEMENTO");
    DBEditDataEntrada = campo(l1, "DBEditDataEntrada", "Entrada", "DATA_ENTRADA");
    campo(l1, "DBEditDataEmissao", "Emissão", "DATA_EMISSAO");
    // A click changes who numbers the note, not just this column: DBCheckBox5Click clears or
    // proposes the number, the kind and the series.
    DBCheckBox5 = new ui::DBCheckBox(this, "DBCheckBox5", "Acerto Pessoa Jurídica");
    DBCheckBox5->bind(ds, "ACERTO_PESSOA_JURIDICA");
    DBCheckBox5->valueChecked = "1";
    DBCheckBox5->valueUnchecked = "0";
    DBCheckBox5->onClick = [this](QObject*) { DBCheckBox5Click(); };
    l1->addWidget(DBCheckBox5);
    auto* l2 = ui::addRow(Corpo);
    DBEdit5 = campo(l2, "DBEdit5", "Valor Produtos", "TOTAL_PRODUTOS");
    DBEdit6 = campo(l2, "DBEdit6", "Descontos", "DESCONTOS");
    DBEdit7 = campo(l2, "DBEdit7", "Frete", "FRETE");
    DBEdit8 = campo(l2, "DBEdit8", "Despesas Acessórias", "DESPESAS_ACESSORIAS");
    // These four amounts are terms of the net total, so leaving one of them recomputes
    // VALOR_TOTAL. The IPI field has no such exit handler, although its value enters the same sum
    // the next time that runs.
    for (ui::DBEdit* e : {DBEdit5, DBEdit6, DBEdit7, DBEdit8}) e->onExit = [this](QObject*) { Valor_Total(); };
    DBEditValorIpi = campo(l2, "DBEditValorIpi", "Valor IPI", "VALOR_IPI");
    DBEditValorTotal = campo(l2, "DBEditValorTotal", "Valor Total", "VALOR_TOTAL");
    auto* l3 = ui::addRow(Corpo);
    DBEditTransportadora = campo(l3, "DBEditTransportadora", "Transportadora", "SEQUENCIAL_TRANSPORTADORA");
    DBEditEspecieVolumes = campo(l3, "DBEditEspecieVolumes", "Espécie Volumes", "ESPECIE_VOLUMES");
    DBEditEspecieVolumes->setCharCase(ui::CharCase::Upper);
    DBEditPlaca = campo(l3, "DBEditPlaca", "Placa Veículo / UF", "PLACA_VEICULO");
    DBEditPlaca->setCharCase(ui::CharCase::Upper);
    DBEditUfPlaca = new ui::DBEdit(this, "DBEditUfPlaca");
    DBEditUfPlaca->bind(ds, "UF_PLACA");
    DBEditUfPlaca->setCharCase(ui::CharCase::Upper);
    l3->addWidget(DBEditUfPlaca);
    DBEditTransportadora->onExit = [this](QObject*) { TransportadoraExit(); };
    // Adds a disabled field that shows the description of the code beside it. The object name is
    // built from the column name without blanks, so "Propriedade Rural" becomes
    // DBEditDesc_PropriedadeRural. FormShow and montaPesquisas find some of these fields again by
    // that name, so renaming a column here means changing the findChild calls too; a wrong name
    // gives null and the field is silently left visible.
    auto descricao = [&](QHBoxLayout* linha, const QString& coluna) {
        auto* e = new ui::DBEdit(this, "DBEditDesc_" + QString(coluna).remove(' '));
        e->bind(ds, coluna);
        e->setEnabled(false);
        linha->addWidget(e, 1);
    };
    auto* l4 = ui::addRow(Corpo);
    DBEditCategoria = campo(l4, "DBEditCategoria", "Categoria Entrada", "SEQUENCIAL_CATEGORIA_ENTRADA");
    DBEditIndice = campo(l4, "DBEditIndice", "Moeda", "CODIGO_INDICE");
    DBEditOrdem = campo(l4, "DBEditOrdem", "Ordem Compra", "ID_ORDEM_COMPRA_GADO");
    auto* l5 = ui::addRow(Corpo);
    DBEditPropriedade = campo(l5, "DBEditPropriedade", "Propriedade Rural", "ID_PROPRIEDADE_RURAL");
    DBEditEmpenho = campo(l5, "DBEditEmpenho", "Empenho", "CODIGO_EMPENHO");
    DBEditObjetoCusto = campo(l5, "DBEditObjetoCusto", "Código Objeto Custo", "CODIGO_OBJETO_CUSTO");
    DBEditCondicao = campo(l5, "DBEditCondicao", "Condição de Pagamento", "CODIGO_CONDICAO_PAGAMENTO");
    // The cast to qint64 keeps the code in plain digits. QString::number on a double switches to
    // exponent form beyond six digits, so 1234567 would enter the SQL as 1.23457e+06. The company
    // is read when the function is called, so the text follows the current record.
    auto empresa = [this] { return QString::number(qint64(MainTable->fieldByName("CODIGO_EMPRESA").asFloat())); };
    // Ledger accounts of the note's company (or of a company it is a branch of) without child accounts.
    auto contasEmpresa = [empresa] {
        // POSSUI_FILHOS = 0 keeps only accounts at the end of the chart, the same condition
        // EmpenhoExit checks when an account is typed by hand. Both places must agree, or the
        // search would offer accounts that the field then refuses.
        return "SELECT CC.CONTA FROM KORVA_FIS.CONTA_CONTABIL CC WHERE (CC.CODIGO_EMPRESA = " + empresa() +
               " OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = " +
               empresa() + ")) AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0";
    };
    // The number after the SQL is the result column, counted from 1, that is copied into the
    // field: 2 here because "Código" is the second column of this SELECT. Reordering the columns
    // of a look-up means changing that number as well. The exit handler passed in completes the
    // name and the tax number, as it does for a typed code.
    B_PesquisaFornecedor = botaoPesquisa(
        l1, "B_PesquisaFornecedor", DBEditFornecedor,
        [] {
            return QString("SELECT F.RAZAO_SOCIAL \"Razão Social\", F.CODIGO_FORNECEDOR \"Código\", F.CGC \"CGC\",\n"
                           "       E.NOME \"Fantasia\" FROM KORVA_MAT.FORNECEDOR F\n"
                           "  LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE");
        },
        2, true, [this] { FornecedorExit(); });
    B_PesquisaTransportadora = botaoPesquisa(
        l3, "B_PesquisaTransportadora", DBEditTransportadora,
        [] {
            return QString("SELECT T.SEQUENCIAL_TRANSPORTADORA \"Código\", T.RAZAO_SOCIAL \"Razão Social\"\n"
                           "  FROM KORVA_VEN.TRANSPORTADORA T");
        },
        1, true, [this] { TransportadoraExit(); }, 2);
    B_PesquisaCategoria = botaoPesquisa(
        l4, "B_PesquisaCategoria", DBEditCategoria,
        [] {
            return QString("SELECT DESCRICAO \"Descrição\", CATEGORIA \"Código\" FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA\n"
                           " WHERE ATIVA = 1");
        },
        2, false, [this] { CategoriaExit(); });
    descricao(l4, "NOME_CATEGORIA");
    B_PesquisaIndice = botaoPesquisa(
        l4, "B_PesquisaIndice", DBEditIndice,
        [] { return QString("SELECT DESCRICAO \"Descrição\", CODIGO_INDICE \"Código\" FROM KORVA_FIN.INDICE"); }, 2, false,
        [this] { IndiceExit(); });
    descricao(l4, "DESCRICAO_INDICE");
    B_PesquisaOrdem = botaoPesquisa(
        l4, "B_PesquisaOrdem", DBEditOrdem,
        [this] {
            QString sql = "SELECT O.ID_ORDEM_COMPRA_GADO \"Ordem Compra\", E.NOME \"Pecuarista\" FROM KORVA_PEC.ORDEM_COMPRA_GADO O\n"
                          "  LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO\n"
                          " WHERE NVL(O.SITUACAO, ' ') <> 'CA'";
            // When a supplier is filled in, the search narrows to orders whose owner's entity code
            // equals the supplier code; without one it lists the orders of every owner. Orders in
            // situation 'CA' stay out either way, and the NVL keeps orders whose situation is
            // null, which a plain "<>" would drop.
            if (!MainTable->fieldByName("CODIGO_FORNECEDOR").isNull())
                sql += " AND E.CODIGO_ENTIDADE = " +
                       QString::number(qint64(MainTable->fieldByName("CODIGO_FORNECEDOR").asFloat()));
            return sql;
        },
        1, false, [this] { OrdemExit(); });
    descricao(l4, "NOME_PECUARISTA_ORDEM_COMPRA");
    B_PesquisaPropriedade = botaoPesquisa(
        l5, "B_PesquisaPropriedade", DBEditPropriedade,
        [this] {
            // Lists only the farms of the note's entity. ID_ENTIDADE is filled by FornecedorExit,
            // so the supplier has to be chosen before this search can find the right farms.
            return "SELECT ID_PROPRIEDADE_RURAL \"Propriedade Rural\", DESCRICAO \"Descrição\", INSCRICAO_ESTADUAL \"Inscrição\",\n"
                   "       CEP \"Cep\", CNPJ_PROPRIEDADE \"CNPJ Propriedade\", ENDERECO \"Endereço\", TELEFONE \"Telefone\"\n"
                   "  FROM KORVA_PEC.PROPRIEDADE_RURAL WHERE ID_ENTIDADE = " +
                   QString::number(qint64(MainTable->fieldByName("ID_ENTIDADE").asFloat()));
        },
        1, true, [this] { PropriedadeExit(); }, 2, 3);
    descricao(l5, "Propriedade Rural");
    B_PesquisaEmpenho = botaoPesquisa(
        l5, "B_PesquisaEmpenho", DBEditEmpenho,
        [this, contasEmpresa] {
            QString sql = "SELECT CODIGO_EMPENHO \"Código\", DESCRICAO \"Descrição\" FROM KORVA_GER.EMPENHO";
            // With the unified chart of accounts an Empenho code is also an account number, so the
            // list is cut down to end accounts of the note's company. Otherwise every Empenho is
            // offered.
            if (browser_->plano_contas_unificado == 1) sql += " WHERE CODIGO_EMPENHO IN (" + contasEmpresa() + ")";
            return sql;
        },
        1, true, [this] { EmpenhoExit(); }, 2);
    descricao(l5, "DESCRICAO_EMPENHO");
    B_PesquisaObjetoCusto = botaoPesquisa(
        l5, "B_PesquisaObjetoCusto", DBEditObjetoCusto,
        [this] {
            QString sql = "SELECT DESCRICAO \"Descrição\", CODIGO_OBJETO_CUSTO \"Código\" FROM KORVA_GER.OBJETO_CUSTO WHERE ATIVO = 1";
            const QString conta = QString::number(qint64(MainTable->fieldByName("CODIGO_EMPENHO").asFloat()));
            const QString objetosDaConta =
                "SELECT O.CODIGO_OBJETO_CUSTO FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O, KORVA_FIS.CONTA_CONTABIL CC\n"
                " WHERE O.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL AND CC.CONTA = " + conta;
            // The cost objects are limited to those linked to the account only when the account
            // has more than one. With 0 or 1 links the search still shows every active cost
            // object. The count query runs only under the unified chart, since the first test
            // fails otherwise.
            if (browser_->plano_contas_unificado == 1 &&
                conexao().scalar("SELECT COUNT(*) FROM (" + objetosDaConta + ")").toInt() > 1)
                sql += " AND CODIGO_OBJETO_CUSTO IN (" + objetosDaConta + ")";
            return sql;
        },
        2, true, [this] { ObjetoCustoExit(); });
    descricao(l5, "DESCRICAO_OBJETO_CUSTO");
    B_PesquisaCondicao = botaoPesquisa(
        l5, "B_PesquisaCondicao", DBEditCondicao,
        [] {
            return QString("SELECT DESCRICAO \"Descrição\", CODIGO_CONDICAO_PAGAMENTO \"Código\" FROM KORVA_VEN.CONDICAO_PAGAMENTO");
        },
        2, false, [this] { CondicaoPagamentoExit(); });
    descricao(l5, "DESC_CONDICAO_PAGAMENTO");
    DBEditCategoria->onExit = [this](QObject*) { CategoriaExit(); };
    DBEditIndice->onExit = [this](QObject*) { IndiceExit(); };
    DBEditOrdem->onExit = [this](QObject*) { OrdemExit(); };
    DBEditPropriedade->onExit = [this](QObject*) { PropriedadeExit(); };
    DBEditEmpenho->onExit = [this](QObject*) { EmpenhoExit(); };
    DBEditObjetoCusto->onExit = [this](QObject*) { ObjetoCustoExit(); };
    DBEditCondicao->onExit = [this](QObject*) { CondicaoPagamentoExit(); };
    auto* l6 = ui::addRow(Corpo);
    campo(l6, "DBEditPesoBruto", "Peso Bruto", "PESO_BRUTO");
    campo(l6, "DBEditPesoLiquido", "Peso Líquido", "PESO_LIQUIDO");
    RadioTipoFrete = new ui::DBRadioGroup(this, "RadioTipoFrete", "Frete por Conta");
    RadioTipoFrete->setItems({"Emitente", "Destinatário"});
    // Stored values paired by position with the captions above: "Emitente" writes C and
    // "Destinatário" writes F to TIPO_FRETE.
    RadioTipoFrete->setValues({"C", "F"});
    RadioTipoFrete->bind(ds, "TIPO_FRETE");
    l6->addWidget(RadioTipoFrete);
    DBCheckComplemento = new ui::DBCheckBox(this, "DBCheckComplemento", "Complementar");
    DBCheckBaseIcms = new ui::DBCheckBox(this, "DBCheckBaseIcms", "Imprime Base ICMS p/ Tributação Outras");
    for (auto [c, coluna] : {std::pair{DBCheckComplemento, "COMPLEMENTO"}, {DBCheckBaseIcms, "IMPRESSAO_BASE_ICMS"}}) {
        c->bind(ds, coluna);
        c->valueChecked = "1";
        c->valueUnchecked = "0";
        l6->addWidget(c);
    }
    // "Integração ROZU": the lot and the payment condition of the note.
    GroupRozu = new ui::GroupBox(this, "GroupRozu", "Integração ROZU");
    auto* rozu = new QHBoxLayout(GroupRozu);
    auto* lote = ui::labelled(rozu, "Lote", new ui::DBEdit(this, "DBEditLote"));
    lote->bind(ds, "NUMERO_LOTE");
    l6->addWidget(GroupRozu);
    auto* l7 = ui::addRow(Corpo);
    GroupObservacoes = new ui::GroupBox(this, "GroupObservacoes", "Observação Corpo");
    GroupObservacoesAdicionais = new ui::GroupBox(this, "GroupObservacoesAdicionais", "Observação - Dados Adicionais");
    MemoObservacoes = new ui::DBMemo(this, "MemoObservacoes");
    MemoObservacoesAdicionais = new ui::DBMemo(this, "MemoObservacoesAdicionais");
    MemoObservacoesAdicionais->setMaxLength(520);
    // The tuples keep each box, memo and column together, so the two remarks get the same layout
    // and key handling. Setting the key to a null character cancels it before the memo sees it.
    for (auto [g, m, coluna] : {std::tuple{GroupObservacoes, MemoObservacoes, "OBSERVACOES"},
                                {GroupObservacoesAdicionais, MemoObservacoesAdicionais, "OBSERVACOES_ADICIONAIS"}}) {
        m->bind(ds, coluna);
        // The remarks are one paragraph each: Enter adds no line.
        m->onKeyPress = [](QObject*, QChar& k) {
            if (k == QChar('\r') || k == QChar('\n')) k = QChar();
        };
        (new QVBoxLayout(g))->addWidget(m);
        l7->addWidget(g, 1);
    }
    LabelEmpresa = new ui::Label(this, "LabelEmpresa");
    Corpo->insertWidget(0, LabelEmpresa);
    // These two are plain check boxes with no column behind them; FormShow sets them from TIPO
    // ("D" and "C"). They share one click handler so that they exclude each other.
    CheckDevolucao = new ui::CheckBox(this, "DBCheckBox2", "Devolução");
    CheckCondenacao = new ui::CheckBox(this, "DBCheckBox3", "Condenação");
    CheckDevolucao->onClick = CheckCondenacao->onClick = [this](QObject* s) { DBCheckBox2Click(s); };
    l3->addWidget(CheckDevolucao);
    l3->addWidget(CheckCondenacao);
}

// Creates the tabs with their queries, grids and buttons, still closed. The rules for a row sit in
// the query hooks rather than in the dialogs: afterInsert fills keys and defaults, beforePost
// validates and derives, afterPost and afterDelete write to the database. A row therefore gets the
// same treatment whichever dialog or command posts it.
void TF_NotaEntradaDetalhe::montaAbas() {
    PageControl1 = new ui::PageControl(this, "PageControl1");
    Corpo->addWidget(PageControl1, 1);
    auto aba = [&](const QString& nome, const QString& titulo) {
        ui::TabSheet* t = PageControl1->addPage(nome, titulo);
        new QVBoxLayout(t);
        return t;
    };
    auto botao = [&](ui::TabSheet* t, const QString& nome, const QString& texto, std::function<void()> f) {
        auto* b = new ui::SpeedButton(t, nome, texto);
        b->onClick = [f](QObject*) { f(); };
        t->layout()->addWidget(b);
        return b;
    };
    // The grids are read-only; rows change through the dialogs that the buttons, the double click
    // and the context menu open.
    auto grade = [&](ui::TabSheet* t, const QString& nome, db::DataSource* ds) {
        auto* g = new ui::DBGrid(t, nome);
        g->setDataSource(ds);
        g->setReadOnly(true);
        t->layout()->addWidget(g);
        return g;
    };
    auto fonte = [&](db::Query* q) { return new db::DataSource(q); };

    Q_Parametros = novaQuery("SELECT * FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    Q_Consulta_Acerto =
        novaQuery("SELECT ENCERRADO FROM KORVA_PEC.ACERTO WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
    // The sum has no GROUP BY and is wrapped in NVL, so this query returns exactly one row even
    // for a note without taxes, and the callers can read VALOR without testing for empty. Where
    // CODIGO_TIPO_IMPOSTO is null the type comes from TIPO_IMPOSTO.
    Q_OutrosImpostos = novaQuery(
        "SELECT NVL(SUM(IMPOSTO_CREDITADO), 0) AS VALOR FROM KORVA_MAT.TRIBUTACAO_ENTRADA\n"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND IMPOSTO_CALCULADO = 1\n"
        "   AND NVL(CODIGO_TIPO_IMPOSTO, TIPO_IMPOSTO) IN (11, 5)");

    TabCorpo = aba("TabCorpo", "Corpo da Nota");
    Upd_ItemNota = db::keyedUpdate("KORVA_PEC.ITEM_DESCRICAO_NOTA", "ID_ITEM_DESCRICAO_NOTA", kColunasItem);
    // QUANTIDADE_TOTAL repeats the note's whole quantity on each row, so the rural promissory note
    // can take it from the first row. The joins are LEFT joins because a line may lack a code; an
    // inner join would hide such a line from the grid and from the totals.
    Q_ItemNota = novaQuery(
        "SELECT I.*, CASE WHEN I.CODIGO_UNIDADE_MEDIDA = 'KG' THEN NVL(I.VALOR_UNITARIO, 0) * NVL(I.PESO, 0)\n"
        "            ELSE NVL(I.VALOR_UNITARIO, 0) * NVL(I.QUANTIDADE, 0) END AS \"Valor Total\",\n"
        "       SUBSTR(I.DESCRICAO, 1, 250) AS DESCRICAO_ITEM,\n"
        "       (SELECT SUM(X.QUANTIDADE) FROM KORVA_PEC.ITEM_DESCRICAO_NOTA X\n"
        "         WHERE X.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA) AS QUANTIDADE_TOTAL,\n"
        "       U.DESCRICAO AS DESCRICAO_UNIDADE_MEDIDA, ST.DESCRICAO AS DESCRICAO_SITUACAO_TRIBUTARIA,\n"
        "       SI.DESCRICAO AS DESCRICAO_SITUACAO_IPI, CF.CODIGO_CLASSIFICACAO AS CODIGO_CLASSIFICACAO_FISCAL,\n"
        "       SUBSTR(CF.DESCRICAO, 1, 254) AS DESCRICAO_CLASSIFICACAO_FISCAL, BC.DESCRICAO AS DESCRICAO_BASE_CREDITO,\n"
        "       TC.DESCRICAO AS DESCRICAO_TIPO_CREDITO, SP.DESCRICAO AS DESCRICAO_SITUACAO_PIS_COFINS\n"
        "  FROM KORVA_PEC.ITEM_DESCRICAO_NOTA I\n"
        "  LEFT JOIN KORVA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = I.CODIGO_UNIDADE_MEDIDA\n"
        "  LEFT JOIN KORVA_FIS.SITUACAO_TRIBUTARIA ST ON ST.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA\n"
        "  LEFT JOIN KORVA_FIS.SITUACAO_TRIBUTARIA_IPI SI ON SI.CODIGO_SITUACAO_IPI = I.SITUACAO_TRIBUTARIA_IPI\n"
        "  LEFT JOIN KORVA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = I.ID_CLASSIFICACAO_FISCAL\n"
        "  LEFT JOIN KORVA_FIS.BASE_CREDITO_PIS_COFINS BC ON BC.CODIGO_CREDITO = I.CODIGO_BASE_CREDITO_PISCOFINS\n"
        "  LEFT JOIN KORVA_FIS.TIPO_CREDITO_PIS_COFINS TC ON TC.CODIGO_CREDITO = I.CODIGO_TIPO_CREDITO_PISCOFINS\n"
        "  LEFT JOIN KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SP ON SP.CODIGO_SITUACAO = I.SITUACAO_TRIBUTARIA_PIS\n"
        " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA ORDER BY I.ID_ITEM_DESCRICAO_NOTA",
        Upd_ItemNota);
    DS_ItemNota = fonte(Q_ItemNota);
    // The key is drawn from the sequence as soon as the row is inserted, so it is known before the
    // row is stored; a cancelled insert just leaves a gap. Zeros keep the arithmetic fields from
    // being null, and the situation proposed at the end may still be changed in the dialog.
    Q_ItemNota->afterInsert = [this](db::Query& q) {
        q.fieldByName("ID_ITEM_DESCRICAO_NOTA").setValue(ProximoSequencial("KORVA_PEC.SQ_ITEM_DESCRICAO_NOTA"));
        q.fieldByName("SEQUENCIAL_NOTA_ENTRADA").setValue(MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
        for (const char* c : {"PESO", "VALOR_UNITARIO", "QUANTIDADE", "ALIQUOTA_ICMS", "REDUCAO_ICMS", "ALIQUOTA_IPI",
                              "VALOR_IPI"})
            q.fieldByName(c).setValue(0);
        q.fieldByName("CODIGO_UNIDADE_MEDIDA").setValue("0");
        SituacaoIcmsPadrao(q);
    };
    // Runs before each post of a descriptive line. Derived columns are filled first, then the
    // codes are checked against their tables from IPI to PIS/COFINS. The first failed check ends
    // the post with ui::Abort, and the row stays in the dialog for correction.
    Q_ItemNota->beforePost = [this](db::Query& q) {
        // This lambda always throws, so code after a call to it is not reached. The checks below
        // rely on that: rows[0] is read right after the test that refuses an empty result.
        auto recusa = [](const QString& m) {
            ui::showMessage(m, ui::MessageKind::Error);
            throw ui::Abort();
        };
        // The line's value always follows its price, weight and quantity when it is stored.
        q.fieldByName("Valor Total").setValue(valorLinha(q));
        q.fieldByName("VALOR_TOTAL_ITEM").setValue(q.fieldByName("Valor Total").value());
        q.fieldByName("DESCRICAO_ITEM").setValue(q.fieldByName("DESCRICAO").value());
        // Only the PIS base and situation are authoritative; the COFINS ones are overwritten with
        // them at each post. The rates and the values of the two taxes remain separate.
        q.fieldByName("BASE_CALCULO_COFINS").setValue(q.fieldByName("BASE_CALCULO_PIS").value());
        q.fieldByName("SITUACAO_TRIBUTARIA_COFINS").setValue(q.fieldByName("SITUACAO_TRIBUTARIA_PIS").value());
        // The IPI situation is optional, but if given it must have a description in its table. The
        // ICMS and PIS/COFINS situations below are required: a null code finds no row and is
        // refused.
        if (!q.fieldByName("SITUACAO_TRIBUTARIA_IPI").isNull() &&
            conexao().scalar("SELECT DESCRICAO FROM KORVA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI = :C",
                             {{"C", q.fieldByName("SITUACAO_TRIBUTARIA_IPI").value()}})
                .toString()
                .isEmpty())
            recusa("Situação Tributária do IPI inválida!");
        // The user works with the readable classification code while the table stores its id. An
        // emptied code has to clear the id explicitly, otherwise the line would keep the
        // classification it had before.
        const QString classificacao = q.fieldByName("CODIGO_CLASSIFICACAO_FISCAL").asString().trimmed();
        q.fieldByName("ID_CLASSIFICACAO_FISCAL")
            .setValue(classificacao.isEmpty() ? QVariant()
                                              : BuscaValor("KORVA_FIS.CLASSIFICACAO_FISCAL", "ID_CLASSIFICACAO_FISCAL",
                                                           "CODIGO_CLASSIFICACAO", "", classificacao));
        const db::ResultSet icms = conexao().select(
            "SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0) FROM KORVA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :C",
            {{"C", q.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").value()}});
        if (icms.rows.isEmpty())
            recusa("Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!");
        // A situation of tax kind 1 needs a rate above zero; for other kinds a zero rate is
        // accepted. So 12 passes with kind 1, 0 is refused with kind 1, and 0 passes with kind 2.
        if (icms.rows[0].value(0).toInt() == 1 && q.fieldByName("ALIQUOTA_ICMS").asFloat() <= 0)
            recusa("A alíquota de ICMS deve ser maior que zero. Por favor verifique!");
        const db::ResultSet pis = conexao().select(
            "SELECT OPERACAO, NVL(CODIGO_TIPO_TRIBUTACAO, 0), NVL(TRIBUTADO_ALIQUOTA_ZERO, 0)\n"
            "  FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO = :C",
            {{"C", q.fieldByName("SITUACAO_TRIBUTARIA_PIS").value()}});
        if (pis.rows.isEmpty())
            recusa("Código Situação Tributária de PIS/Cofins não cadastrado. Por Favor verifique!");
        // The situation codes cover both directions of goods, so a code that exists but is not
        // marked "E" is still refused on an incoming note.
        if (pis.rows[0].value(0).toString() != "E")
            recusa("Código Situação Tributária de PIS/Cofins informado não é de operações de entrada. Por Favor verifique!");
        // Rates and values are required only for kind 1 situations that are not flagged as taxed
        // at rate zero. With the flag set, zero in all four fields is accepted.
        if (pis.rows[0].value(1).toInt() == 1 && pis.rows[0].value(2).toInt() == 0) {
            if (q.fieldByName("ALIQUOTA_PERCENTUAL_PIS").asFloat() <= 0 ||
                q.fieldByName("ALIQUOTA_PERCENTUAL_COFINS").asFloat() <= 0)
                recusa("A alíquota de PIS/Cofins deve ser maior que zero. Por favor verifique!");
            if (q.fieldByName("VALOR_PIS_NFE").asFloat() <= 0 || q.fieldByName("VALOR_COFINS_NFE").asFloat() <= 0)
                recusa("O valor de PIS/Cofins deve ser maior que zero. Por favor verifique!");
        }
        ValidaPisCofinsItem(q);
    };
    // The line has to be in the database before B_ExecutaClick runs, because the tax package
    // receives just the note and company keys and cannot see rows still held in the cache.
    // HabilitarCategoria locks the category as soon as the first line exists.
    Q_ItemNota->afterPost = [this](db::Query& q) {
        HabilitarCategoria();
        q.applyUpdates();
        q.commitUpdates();
        B_ExecutaClick();
    };
    // Deleting follows the same order as posting. Once the last line is gone HabilitarCategoria
    // frees the category again, and the taxes are generated again without the deleted line.
    Q_ItemNota->afterDelete = [this](db::Query& q) {
        HabilitarCategoria();
        q.applyUpdates();
        q.commitUpdates();
        B_ExecutaClick();
    };

    Upd_ItemEspecieNota = db::keyedUpdate("KORVA_PEC.ITEM_ESPECIE_NOTA", "ID_ITEM_ESPECIE_NOTA", kColunasEspecie);
    Q_ItemEspecieNota = novaQuery(
        "SELECT I.*, E.DESCRICAO, NVL(I.QUANTIDADE, 0) * NVL(I.VALOR_UNITARIO, 0) AS \"TOTAL DOS PRODUTOS\",\n"
        "       (SELECT U.DESCRICAO FROM KORVA_MAT.UNIDADE_MEDIDA U WHERE U.CODIGO_UNIDADE_MEDIDA = I.CODIGO_UNIDADE_MEDIDA)\n"
        "         AS DESC_UNIDADE_MEDIDA,\n"
        "       (SELECT S.DESCRICAO FROM KORVA_FIS.SITUACAO_TRIBUTARIA S\n"
        "         WHERE S.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA) AS DESCRICAO_SITUACAO_TRIBUTARIA,\n"
        "       (SELECT S.DESCRICAO FROM KORVA_FIS.SITUACAO_TRIBUTARIA_IPI S\n"
        "         WHERE S.CODIGO_SITUACAO_IPI = I.SITUACAO_TRIBUTARIA_IPI) AS DESCRICAO_SITUACAO_IPI,\n"
        "       (SELECT B.DESCRICAO FROM KORVA_FIS.BASE_CREDITO_PIS_COFINS B\n"
        "         WHERE B.CODIGO_CREDITO = I.CODIGO_BASE_CREDITO_PISCOFINS) AS DESCRICAO_BASE_CREDITO,\n"
        "       (SELECT T.DESCRICAO FROM KORVA_FIS.TIPO_CREDITO_PIS_COFINS T\n"
        "         WHERE T.CODIGO_CREDITO = I.CODIGO_TIPO_CREDITO_PISCOFINS) AS DESCRICAO_TIPO_CREDITO,\n"
        "       (SELECT P.DESCRICAO FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS P\n"
        "         WHERE P.CODIGO_SITUACAO = I.SITUACAO_TRIBUTARIA_PIS AND P.OPERACAO = 'E') AS DESCRICAO_SITUACAO_PIS_COFINS\n"
        "  FROM KORVA_PEC.ITEM_ESPECIE_NOTA I LEFT JOIN KORVA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO\n"
        " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA ORDER BY I.ID_ITEM_ESPECIE_NOTA",
        Upd_ItemEspecieNota);
    DS_ItemEspecieNota = fonte(Q_ItemEspecieNota);
    Q_ItemEspecieNota->afterInsert = [this](db::Query& q) {
        q.fieldByName("ID_ITEM_ESPECIE_NOTA").setValue(ProximoSequencial("KORVA_PEC.SQ_ITEM_ESPECIE_NOTA"));
        q.fieldByName("SEQUENCIAL_NOTA_ENTRADA").setValue(MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
        for (const char* c : {"QUANTIDADE", "VALOR_UNITARIO", "VALOR_TOTAL", "ALIQUOTA_ICMS"}) q.fieldByName(c).setValue(0);
        SituacaoIcmsPadrao(q);
    };
    // The unit of a cattle line is not typed; it comes from the species. A species without a unit,
    // or a species id that is not found, gives an empty unit and is refused, since the line could
    // not be printed or taxed with one.
    Q_ItemEspecieNota->beforePost = [this](db::Query& q) {
        const db::ResultSet e = conexao().select(
            "SELECT CODIGO_UNIDADE_MEDIDA, DESCRICAO FROM KORVA_PEC.ESPECIE_GADO WHERE ID_ESPECIE_GADO = :E",
            {{"E", q.fieldByName("ID_ESPECIE_GADO").value()}});
        const QVariant unidade = e.rows.isEmpty() ? QVariant() : e.rows[0].value(0);
        q.fieldByName("CODIGO_UNIDADE_MEDIDA").setValue(unidade);
        q.fieldByName("SITUACAO_TRIBUTARIA_COFINS").setValue(q.fieldByName("SITUACAO_TRIBUTARIA_PIS").value());
        if (unidade.toString().isEmpty()) {
            ui::showMessage("É necessário cadastrar a unidade de Medida para a espécie " +
                                (e.rows.isEmpty() ? QString() : e.rows[0].value(1).toString()) +
                                " no Cadastro de Espécie de Gado! ",
                            ui::MessageKind::Error);
            throw ui::Abort();
        }
        ValidaPisCofinsItem(q);
    };
    // CalculaValores works on the rows held by the dataset, so it can run before applyUpdates. It
    // must run before B_ExecutaClick, which stores the header and so carries the new totals to the
    // database ahead of the tax calculation.
    Q_ItemEspecieNota->afterPost = [this](db::Query& q) {
        HabilitarCategoria();
        CalculaValores();
        q.applyUpdates();
        q.commitUpdates();
        B_ExecutaClick();
    };
    // The handler acts on the query passed to it, so it can be shared, but it must already have
    // been assigned to Q_ItemNota at this point: the function is copied, and a later change there
    // would not reach this query.
    Q_ItemEspecieNota->afterDelete = Q_ItemNota->afterDelete;

    Upd_Tributacao = db::keyedUpdate("KORVA_MAT.TRIBUTACAO_ENTRADA", "SEQUENCIAL_TRIBUTACAO_ENTRADA", kColunasTributacao);
    // Shows tax types 1 and 2 with tax kinds 1 to 5; a null kind counts as 1. The remaining types
    // belong to Q_Outra_Tributacao, which reads the same table.
    Q_Tributacao = novaQuery(
        "SELECT T.*, DECODE(T.CODIGO_TIPO_TRIBUTACAO, 1, 'Tributado', 2, 'Isentas', 3, 'Outras', 4, 'Diferença',\n"
        "       5, 'Substituição Tributária') AS TRIBUTACAO, N.NOME AS DESCRICAO_NATUREZA_OPERACAO,\n"
        "       DECODE(NVL(T.CODIGO_TIPO_IMPOSTO, T.TIPO_IMPOSTO), 1, 'ICMS', 'IPI') AS DESCRICAO_TIPO_IMPOSTO\n"
        "  FROM KORVA_MAT.TRIBUTACAO_ENTRADA T\n"
        "  LEFT JOIN KORVA_MAT.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA_OPERACAO = T.CODIGO_NATUREZA_OPERACAO\n"
        " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND NVL(T.CODIGO_TIPO_IMPOSTO, T.TIPO_IMPOSTO) IN (1, 2)\n"
        "   AND NVL(T.CODIGO_TIPO_TRIBUTACAO, 1) BETWEEN 1 AND 5 ORDER BY T.SEQUENCIAL_TRIBUTACAO_ENTRADA",
        Upd_Tributacao);
    DS_Tributacao = fonte(Q_Tributacao);
    Q_Tributacao->afterInsert = [this](db::Query& q) {
        q.fieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA").setValue(ProximoSequencial("KORVA_MAT.SQ_TRIBUTACAO_ENTRADA"));
        q.fieldByName("SEQUENCIAL_NOTA_ENTRADA").setValue(MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
        for (const char* c : {"ALIQUOTA", "IMPOSTO_CREDITADO", "BASE_CALCULO", "REDUCAO_BASE_ICMS", "IMPOSTO_CALCULADO"})
            q.fieldByName(c).setValue(0);
    };
    Q_Tributacao->beforePost = [this](db::Query& q) {
        // Validation has to come first: besides refusing a wrong nature, it puts the name of the
        // nature into LabelNatureza, and that text is copied into the row a few lines below.
        if (!ValidaNaturezaOperacao()) throw ui::Abort();
        // The nature of a tax line comes from the combo on the tab, not from the dialog, so a line
        // that is modified while the combo shows another nature takes over the combo's nature.
        q.fieldByName("CODIGO_NATUREZA_OPERACAO").setValue(ComboNatureza->currentText().trimmed());
        const bool icms = q.fieldByName("CODIGO_TIPO_IMPOSTO").asInteger() == 1;
        // TIPO_IMPOSTO is kept in step with CODIGO_TIPO_IMPOSTO. A code other than 1 counts as
        // IPI, matching the DECODE in the SELECT.
        q.fieldByName("TIPO_IMPOSTO").setValue(icms ? 1 : 2);
        // The grid shows the line as posted: its tax, kind and nature names follow the typed codes.
        q.fieldByName("DESCRICAO_TIPO_IMPOSTO").setValue(icms ? "ICMS" : "IPI");
        q.fieldByName("DESCRICAO_NATUREZA_OPERACAO").setValue(LabelNatureza->text());
        static const QStringList tributacoes = {"Tributado", "Isentas", "Outras", "Diferença", "Substituição Tributária"};
        // Kinds are numbered from 1 and the list from 0, so kind 3 reads entry 2, "Outras". A kind
        // outside 1 to 5 gives a null name instead of an index beyond the list.
        const int tipo = int(q.fieldByName("CODIGO_TIPO_TRIBUTACAO").asInteger());
        q.fieldByName("TRIBUTACAO").setValue(tipo >= 1 && tipo <= 5 ? QVariant(tributacoes[tipo - 1]) : QVariant());
    };
    // Captures nothing and uses only the query it is given, which lets the other taxes and the
    // deletion of settlement rows use the same function. It does not regenerate taxes, so a line
    // edited by hand is not overwritten straight away.
    Q_Tributacao->afterPost = [](db::Query& q) {
        q.applyUpdates();
        q.commitUpdates();
    };
    Q_Tributacao->afterDelete = Q_Tributacao->afterPost;

    // These statements are written by hand because the insert fixes the tax kind at 1 and writes
    // the same code to both type columns. Kind 1 is also what the SELECT below filters on, so an
    // inserted line is found again when the query reopens. The update leaves the nature of the
    // operation untouched; only the insert sets it.
    Upd_Outra_Tributacao = new db::UpdateSql();
    Upd_Outra_Tributacao->insertSQL.setText(
        "INSERT INTO KORVA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,\n"
        " TIPO_IMPOSTO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO,\n"
        " CODIGO_NATUREZA_OPERACAO) VALUES (:SEQUENCIAL_TRIBUTACAO_ENTRADA, :SEQUENCIAL_NOTA_ENTRADA,\n"
        " :CODIGO_TIPO_IMPOSTO, :CODIGO_TIPO_IMPOSTO, 1, NVL(:BASE_CALCULO, 0), NVL(:ALIQUOTA, 0),\n"
        " NVL(:IMPOSTO_CREDITADO, 0), :CODIGO_NATUREZA_OPERACAO)");
    Upd_Outra_Tributacao->modifySQL.setText(
        "UPDATE KORVA_MAT.TRIBUTACAO_ENTRADA SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA,\n"
        " CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO, TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO,\n"
        " BASE_CALCULO = NVL(:BASE_CALCULO, 0), ALIQUOTA = NVL(:ALIQUOTA, 0),\n"
        " IMPOSTO_CREDITADO = NVL(:IMPOSTO_CREDITADO, 0)\n"
        " WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA");
    Upd_Outra_Tributacao->deleteSQL.setText(
        "DELETE FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA");
    // For country 55 tax types 1 and 2 are left out, since they have their own tab; for other
    // countries that tab is hidden and all types are listed here. TOTAL_IMPOSTOS is a window sum,
    // so each row carries the total of the whole list and the totals can read it from whichever
    // row is current.
    Q_Outra_Tributacao = novaQuery(
        "SELECT T.*, TI.DESCRICAO AS NOME_IMPOSTO, N.NOME AS DESCRICAO_NATUREZA_OPERACAO,\n"
        "       SUM(NVL(T.IMPOSTO_CREDITADO, 0)) OVER () AS TOTAL_IMPOSTOS\n"
        "  FROM KORVA_MAT.TRIBUTACAO_ENTRADA T\n"
        "  LEFT JOIN KORVA_FIS.TIPO_IMPOSTO TI ON TI.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO\n"
        "  LEFT JOIN KORVA_MAT.NATUREZA_OPERACAO N ON N.CODIGO_NATUREZA_OPERACAO = T.CODIGO_NATUREZA_OPERACAO\n"
        " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND NVL(T.CODIGO_TIPO_TRIBUTACAO, 1) = 1\n"
        "   AND (:CODIGO_PAIS <> 55 OR NVL(T.CODIGO_TIPO_IMPOSTO, T.TIPO_IMPOSTO) NOT IN (1, 2))\n"
        " ORDER BY T.SEQUENCIAL_TRIBUTACAO_ENTRADA",
        Upd_Outra_Tributacao);
    DS_Outra_Tributacao = fonte(Q_Outra_Tributacao);
    // A company issuing NF-e cannot change or delete the lines the NF-e import brought in (origin "A").
    Q_Outra_Tributacao->afterScroll = [this](db::Query& q) {
        const bool livre = utiliza_nfe != 1 || q.isEmpty() || q.fieldByName("ORIGEM").asString() != "A";
        B_ModificaOutra->setEnabled(livre);
        B_ExcluiOutra->setEnabled(livre);
    };
    Q_Outra_Tributacao->afterInsert = [this](db::Query& q) {
        q.fieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA").setValue(ProximoSequencial("KORVA_MAT.SQ_TRIBUTACAO_ENTRADA"));
        q.fieldByName("SEQUENCIAL_NOTA_ENTRADA").setValue(MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
        // The combo's text is used only if it names a nature; "0" is what ComboNaturezaExit writes
        // for no choice, and storing it would give the line a nature code that stands for nothing.
        const QString nat = ComboNatureza->currentText().trimmed();
        if (!nat.isEmpty() && nat != "0") q.fieldByName("CODIGO_NATUREZA_OPERACAO").setValue(nat);
    };
    Q_Outra_Tributacao->beforePost = [this](db::Query& q) {
        const int tipo = int(q.fieldByName("CODIGO_TIPO_IMPOSTO").asInteger());
        // The tax is rate times base, so 2.5 percent of 8000 stores 200, and a typed value is
        // overwritten. For types 5 and 6 the value given in the dialog is kept as it is.
        if (tipo != 5 && tipo != 6)
            q.fieldByName("IMPOSTO_CREDITADO")
                .setValue(q.fieldByName("ALIQUOTA").asFloat() / 100 * q.fieldByName("BASE_CALCULO").asFloat());
        // A tax is accepted only if the company's country lists it and it is marked for incoming
        // operations (ENTRADA = 1). A type left empty is looked up as a number like the others and
        // has to pass the same test.
        const int permitido = conexao()
                                  .scalar("SELECT COUNT(*) FROM KORVA_FIS.PAIS P, KORVA_FIS.PAIS_TIPO_IMPOSTO PT,\n"
                                          "       KORVA_FIS.TIPO_IMPOSTO T WHERE P.CODIGO_PAIS = :P\n"
                                          "   AND PT.CODIGO_PAIS = P.CODIGO_PAIS AND T.CODIGO_TIPO_IMPOSTO = PT.CODIGO_TIPO_IMPOSTO\n"
                                          "   AND T.ENTRADA = 1 AND T.CODIGO_TIPO_IMPOSTO = :T",
                                          {{"P", codigo_pais}, {"T", tipo}})
                                  .toInt();
        if (permitido == 0) {
            ui::showMessage("Tipo imposto inválido !", ui::MessageKind::Error);
            throw ui::Abort();
        }
    };
    Q_Outra_Tributacao->afterPost = Q_Tributacao->afterPost;
    Q_Outra_Tributacao->afterDelete = Q_Tributacao->afterPost;

    // A payable can belong to a note in two ways: by its own note key, or through a row in
    // VENCIMENTOS_NOTA. The first half skips payables that have such a row, so UNION ALL does not
    // list one twice, and the second half shows the amount linked to this note instead of the
    // payable's full value. Both halves return only companies the database user has permission
    // for. EMPRESA = 0 would switch off the company filter of the first half.
    Q_Titulo_Pagar = novaQuery(
        "SELECT X.*, TO_CHAR(X.DATA_VENCIMENTO, 'DD') || ' de ' || TO_CHAR(X.DATA_VENCIMENTO, 'MONTH') || ' de ' ||\n"
        "       TO_CHAR(X.DATA_VENCIMENTO, 'YYYY') AS \"Vencimento NP\",\n"
        "       TO_CHAR(X.DATA_EMISSAO, 'DD') || ' de ' || TO_CHAR(X.DATA_EMISSAO, 'MONTH') || ' de ' ||\n"
        "       TO_CHAR(X.DATA_EMISSAO, 'YYYY') AS \"Emissão NP\", TO_CHAR(X.DATA_VENCIMENTO, 'DD') AS \"Dia\",\n"
        "       TO_CHAR(X.DATA_VENCIMENTO, 'MONTH') || ' de ' || TO_CHAR(X.DATA_VENCIMENTO, 'YYYY') AS \"Mes Ano Vencimento\",\n"
        // The client's or the supplier's tax number as printed: a CPF by its mask, a CNPJ by the database's.
        "       CASE WHEN LENGTH(X.CGC_NUMEROS) <= 11 THEN SUBSTR(LPAD(X.CGC_NUMEROS, 11, '0'), 1, 3) || '.' ||\n"
        "            SUBSTR(LPAD(X.CGC_NUMEROS, 11, '0'), 4, 3) || '.' || SUBSTR(LPAD(X.CGC_NUMEROS, 11, '0'), 7, 3) || '-' ||\n"
        "            SUBSTR(LPAD(X.CGC_NUMEROS, 11, '0'), 10, 2) ELSE KORVA.FORMATA_CNPJ(X.CGC_NUMEROS) END AS CGC_FORNECEDOR\n"
        "  FROM (\n"
        "SELECT T.SEQUENCIAL_TITULO_PAGAR, T.CODIGO_EMPRESA, T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.ORIGEM, T.VALOR,\n"
        "       T.NUMERO_TITULO, T.DATA_BAIXA, T.SEQUENCIAL_TRIBUTACAO_ENTRADA, T.VALOR AS VALOR_TITULO,\n"
        "       N.NOTA_ENTRADA, N.DATA_EMISSAO AS DATA_EMISSAO_NOTA, NVL(C.NOME, F.RAZAO_SOCIAL) AS RAZAO_SOCIAL_FORNECEDOR,\n"
        "       C.CODIGO_ENTIDADE AS CODIGO_CLIENTE_FORNECEDOR, KORVA.SO_NUMERO(NVL(C.CPF_CNPJ, F.CGC)) AS CGC_NUMEROS,\n"
        "       KORVA_FIN.VALOR_LIQUIDO_PAGAR(T.SEQUENCIAL_TITULO_PAGAR) AS VALOR_LIQUIDO\n"
        "  FROM KORVA_FIN.TITULO_PAGAR T\n"
        "  JOIN KORVA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA\n"
        "  LEFT JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
        "  LEFT JOIN KORVA_VEN.ENTIDADE C ON C.CODIGO_ENTIDADE = T.CODIGO_CLIENTE\n"
        " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND (:EMPRESA = 0 OR T.CODIGO_EMPRESA = :EMPRESA)\n"
        "   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.VENCIMENTOS_NOTA V\n"
        "                    WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
        "   AND EXISTS (SELECT 1 FROM KORVA.PERMISSAO_EMPRESA PE WHERE PE.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
        "               AND PE.USUARIO = USER AND PE.PERMISSAO = 1)\n"
        "UNION ALL\n"
        "SELECT T.SEQUENCIAL_TITULO_PAGAR, T.CODIGO_EMPRESA, T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.ORIGEM, T.VALOR,\n"
        "       T.NUMERO_TITULO, T.DATA_BAIXA, T.SEQUENCIAL_TRIBUTACAO_ENTRADA, NVL(V.VALOR_PAGO, V.VALOR) AS VALOR_TITULO,\n"
        "       N.NOTA_ENTRADA, N.DATA_EMISSAO AS DATA_EMISSAO_NOTA, NVL(C.NOME, F.RAZAO_SOCIAL) AS RAZAO_SOCIAL_FORNECEDOR,\n"
        "       C.CODIGO_ENTIDADE AS CODIGO_CLIENTE_FORNECEDOR, KORVA.SO_NUMERO(NVL(C.CPF_CNPJ, F.CGC)) AS CGC_NUMEROS,\n"
        "       KORVA_FIN.VALOR_LIQUIDO_PAGAR(T.SEQUENCIAL_TITULO_PAGAR) AS VALOR_LIQUIDO\n"
        "  FROM KORVA_MAT.VENCIMENTOS_NOTA V\n"
        "  JOIN KORVA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR\n"
        "  JOIN KORVA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = V.SEQUENCIAL_NOTA_ENTRADA\n"
        "  LEFT JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
        "  LEFT JOIN KORVA_VEN.ENTIDADE C ON C.CODIGO_ENTIDADE = T.CODIGO_CLIENTE\n"
        " WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
        "   AND EXISTS (SELECT 1 FROM KORVA.PERMISSAO_EMPRESA PE WHERE PE.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
        "               AND PE.USUARIO = USER AND PE.PERMISSAO = 1)) X\n"
        " ORDER BY X.DATA_VENCIMENTO, X.SEQUENCIAL_TITULO_PAGAR");
    DS_Titulo_Pagar = fonte(Q_Titulo_Pagar);
    auto* bv = new QHBoxLayout;
    TabCorpo->layout()->addItem(bv);
    B_IncluiVencimento = botao(TabCorpo, "B_IncluiVencimento", "Inclui Vencimento", [this] { IncluiVencimentoClick(); });
    B_ModificaVencimento =
        botao(TabCorpo, "B_ModificaVencimento", "Modifica Vencimento", [this] { ModificaVencimentoClick(); });
    B_ExcluiVencimento = botao(TabCorpo, "B_ExcluiVencimento", "Exclui Vencimento", [this] { ExcluiVencimentoClick(); });
    B_NotaPromissoria =
        botao(TabCorpo, "B_NotaPromissoria", "Impressão Nota Promissória", [this] { ImprimeNotaPromissoriaClick(); });
    B_NotaPromissoriaRural = botao(TabCorpo, "B_NotaPromissoriaRural", "Impressão Nota Promissória Rural",
                                   [this] { ImprimeNotaPromissoriaRuralClick(); });
    GridVencimentos = grade(TabCorpo, "GridVencimentos", DS_Titulo_Pagar);
    GridVencimentos->addColumn("DATA_VENCIMENTO", "Vencimento", 80);
    GridVencimentos->addColumn("SEQUENCIAL_TITULO_PAGAR", "Número");
    GridVencimentos->addColumn("VALOR_TITULO", "Valor", 96);
    Q_Titulo_Pagar->afterOpen = [](db::Query& q) {
        if (db::Field* f = q.findField("VALOR_TITULO")) f->setDisplayFormat("###,###,##0.00");
    };
    // A double click in a grid acts as its "Modifica" button; the methods called test for an empty
    // list, so clicking an empty grid does nothing to the rows.
    GridVencimentos->onDblClick = [this](QObject*) { ModificaVencimentoClick(); };

    TabSheet2 = aba("TabSheet2", "Itens");
    // The number passed is the command: 0 inserts, 1 modifies, 2 deletes. The other tabs' buttons
    // follow the same numbering, which menuLinhas depends on.
    B_IncluiItem = botao(TabSheet2, "B_IncluiItem", "Inclui Item Nota", [this] { ComandoItem(0); });
    B_ModificaItem = botao(TabSheet2, "B_ModificaItem", "Modifica Item Nota", [this] { ComandoItem(1); });
    B_ExcluiItem = botao(TabSheet2, "B_ExcluiItem", "Exclui Item Nota", [this] { ComandoItem(2); });
    GridItens = grade(TabSheet2, "GridItens", DS_ItemNota);
    GridItens->addColumn("DESCRICAO_ITEM", "Produto", 240);
    GridItens->addColumn("CODIGO_UNIDADE_MEDIDA", "Unid", 40);
    GridItens->addColumn("PESO", "Peso", 90);
    GridItens->addColumn("QUANTIDADE", "Quantidade", 90);
    GridItens->addColumn("VALOR_UNITARIO", "Valor Unitário", 96);
    GridItens->addColumn("Valor Total", "Valor Total", 96);
    GridItens->addColumn("ALIQUOTA_ICMS", "Alíquota ICMS", 96);
    GridItens->addColumn("REDUCAO_ICMS", "Redução ICMS", 96);
    // The lines' amounts and rates in reais and percent, their weight in kilograms to the gram.
    Q_ItemNota->afterOpen = [](db::Query& q) {
        for (const char* c : {"QUANTIDADE", "VALOR_UNITARIO", "ALIQUOTA_ICMS", "REDUCAO_ICMS"})
            if (db::Field* f = q.findField(c)) f->setDisplayFormat("##,###,##0.00");
        if (db::Field* f = q.findField("PESO")) f->setDisplayFormat("##,###,##0.000");
        if (db::Field* f = q.findField("Valor Total")) f->setDisplayFormat(",0.00");
    };
    GridItens->onDblClick = [this](QObject*) { ComandoItem(1); };
    menuLinhas(GridItens, [this](int c) { ComandoItem(c); }, {B_IncluiItem, B_ModificaItem, B_ExcluiItem});

    TabSheet5 = aba("TabSheet5", "Itens");
    B_IncluiEspecie = botao(TabSheet5, "B_IncluiEspecie", "Inclui Item Nota", [this] { ComandoEspecie(0); });
    B_ModificaEspecie = botao(TabSheet5, "B_ModificaEspecie", "Modifica Item Nota", [this] { ComandoEspecie(1); });
    B_ExcluiEspecie = botao(TabSheet5, "B_ExcluiEspecie", "Exclui Item Nota", [this] { ComandoEspecie(2); });
    GridEspecies = grade(TabSheet5, "GridEspecies", DS_ItemEspecieNota);
    GridEspecies->addColumn("DESCRICAO", "Produto", 160);
    GridEspecies->addColumn("CODIGO_UNIDADE_MEDIDA", "Unid", 40);
    GridEspecies->addColumn("QUANTIDADE", "Quantidade", 90);
    GridEspecies->addColumn("VALOR_UNITARIO", "Valor Unitário", 96);
    GridEspecies->addColumn("VALOR_TOTAL", "Valor Total", 96);
    GridEspecies->addColumn("ALIQUOTA_ICMS", "Alíquota ICMS", 96);
    Q_ItemEspecieNota->afterOpen = [](db::Query& q) {
        for (const char* c : {"QUANTIDADE", "VALOR_UNITARIO", "VALOR_TOTAL", "ALIQUOTA_ICMS"})
            if (db::Field* f = q.findField(c)) f->setDisplayFormat("##,###,##0.00");
    };
    GridEspecies->onDblClick = [this](QObject*) { ComandoEspecie(1); };
    menuLinhas(GridEspecies, [this](int c) { ComandoEspecie(c); }, {B_IncluiEspecie, B_ModificaEspecie, B_ExcluiEspecie});

    TabTributacao = aba("TabTributacao", "Tributação ICMS/IPI");
    ComboNatureza = new ui::ComboBox(TabTributacao, "ComboNatureza");
    // The combo is editable because its list holds only the natures already present in the note's
    // taxes; another nature has to be typed or brought in by the search button.
    ComboNatureza->setEditable(true);
    ComboNatureza->onExit = [this](QObject*) { ComboNaturezaExit(); };
    TabTributacao->layout()->addWidget(ComboNatureza);
    LabelNatureza = new ui::Label(TabTributacao, "LabelNatureza");
    TabTributacao->layout()->addWidget(LabelNatureza);
    B_ConsultaNatureza = botao(TabTributacao, "B_ConsultaNatureza", "Consulta Natureza Operação", [this] { ConsultaNaturezaClick(); });
    // F3 opens the search. The key is set to 0 so that the combo does not handle it as well.
    ComboNatureza->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3) return;
        key = 0;
        B_ConsultaNatureza->click();
    };
    B_IncluiTributacao = botao(TabTributacao, "B_IncluiTributacao", "&Adiciona", [this] { ComandoTributacao(0); });
    B_ModificaTributacao = botao(TabTributacao, "B_ModificaTributacao", "&Modifica", [this] { ComandoTributacao(1); });
    B_ExcluiTributacao = botao(TabTributacao, "B_ExcluiTributacao", "&Exclui", [this] { ComandoTributacao(2); });
    B_Executa = botao(TabTributacao, "B_Executa", "E&xecuta", [this] { B_ExecutaClick(); });
    GridTributacao = grade(TabTributacao, "GridTributacao", DS_Tributacao);
    GridTributacao->addColumn("DESCRICAO_TIPO_IMPOSTO", "Tipo  Imposto", 90);
    GridTributacao->addColumn("DESCRICAO_NATUREZA_OPERACAO", "Natureza", 200);
    GridTributacao->addColumn("BASE_CALCULO", "Base Cálculo", 96);
    GridTributacao->addColumn("TRIBUTACAO", "Tipo", 80);
    GridTributacao->addColumn("ALIQUOTA", "Alíquota");
    GridTributacao->addColumn("IMPOSTO_CREDITADO", "Valor Imposto", 96);
    GridTributacao->addColumn("OBSERVACOES", "Observação", 160);
    // Bases and taxes in reais, rates in percent, in the ICMS/IPI lines and the other taxes alike.
    const auto formataImpostos = [](db::Query& q) {
        for (const char* c : {"BASE_CALCULO", "IMPOSTO_CREDITADO"})
            if (db::Field* f = q.findField(c)) f->setDisplayFormat("###,###,##0.00");
        if (db::Field* f = q.findField("ALIQUOTA")) f->setDisplayFormat(",0.00");
    };
    Q_Tributacao->afterOpen = formataImpostos;
    Q_Outra_Tributacao->afterOpen = formataImpostos;
    GridTributacao->onDblClick = [this](QObject*) { ComandoTributacao(1); };
    ui::PopupMenu* menuTributacao = menuLinhas(GridTributacao, [this](int c) { ComandoTributacao(c); },
                                               {B_IncluiTributacao, B_ModificaTributacao, B_ExcluiTributacao});
    // F9 belongs to this menu alone, since only the ICMS/IPI tab has a command that regenerates
    // taxes. It is appended after the three entries of menuLinhas, so their command numbers do not
    // shift.
    menuTributacao->addItem("Executa1", "E&xecuta", ui::textToShortCut("F9"))->onClick = [this](QObject*) {
        B_ExecutaClick();
    };
    // A line of another nature than the combo's refreshes the page on that line's nature.
    GridTributacao->onCellClick = [this](ui::DBGrid&, int) {
        if (Q_Tributacao->isEmpty()) return;
        if (Q_Tributacao->fieldByName("CODIGO_NATUREZA_OPERACAO").asFloat() != TextoParaValor(ComboNatureza->currentText(), 0))
            AtualizaAba();
    };

    TabOutras = aba("TabOutras", "Outras Tributações");
    B_IncluiOutra = botao(TabOutras, "B_IncluiOutra", "&Adiciona", [this] { ComandoOutra(0); });
    B_ModificaOutra = botao(TabOutras, "B_ModificaOutra", "&Modifica", [this] { ComandoOutra(1); });
    B_ExcluiOutra = botao(TabOutras, "B_ExcluiOutra", "&Exclui", [this] { ComandoOutra(2); });
    // The query must be reopened between generating and totalling: CalculaValores takes the taxes
    // from TOTAL_IMPOSTOS of the open rows, so with the old rows the total would ignore the lines
    // just generated. Both parameters are set again because the SQL filters by country as well.
    B_GeraRozu = botao(TabOutras, "B_GeraRozu", "Gera Tributação ROZU", [this] {
        GeraTributacaoRozu();
        Q_Outra_Tributacao->close();
        Q_Outra_Tributacao->paramByName("SEQUENCIAL_NOTA_ENTRADA").setValue(MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
        Q_Outra_Tributacao->paramByName("CODIGO_PAIS").setValue(codigo_pais);
        Q_Outra_Tributacao->open();
        CalculaValores();
    });
    GridOutras = grade(TabOutras, "GridOutras", DS_Outra_Tributacao);
    GridOutras->addColumn("NOME_IMPOSTO", "Imposto", 120);
    GridOutras->addColumn("BASE_CALCULO", "Base Cálculo", 96);
    GridOutras->addColumn("ALIQUOTA", "Alíquota");
    GridOutras->addColumn("IMPOSTO_CREDITADO", "Valor", 96);
    GridOutras->onDblClick = [this](QObject*) { ComandoOutra(1); };
    menuLinhas(GridOutras, [this](int c) { ComandoOutra(c); }, {B_IncluiOutra, B_ModificaOutra, B_ExcluiOutra});

    TabSheet6 = aba("TabSheet6", "Acerto");
    Upd_Acerto = db::keyedUpdate("KORVA_PEC.ACERTO", "ID_ACERTO", kColunasAcerto);
    // Lists only settlements in situation 'C'. Owner, farm and note number are joined in for
    // display and are not part of the update columns.
    Q_Acerto = novaQuery(
        "SELECT A.ID_ACERTO, A.ID_ORDEM_COMPRA_GADO, A.DATA, A.USUARIO, A.ID_PROPRIEDADE_RURAL, A.SEQUENCIAL_NOTA_ENTRADA,\n"
        "       A.VALOR_BRUTO, A.ICMS_ORIGEM, A.ALIQUOTA_FUNRURAL, A.VALOR_ADIANTAMENTO, A.VALOR_FUNRURAL,\n"
        "       A.VALOR_LIQUIDO, A.VALOR_DESPESAS, A.ENCERRADO, A.SITUACAO_ACERTO, A.CANCELADO,\n"
        "       SUBSTR(A.NOTA_FISCAL_PRODUTOR, 1, 250) AS NOTA_FISCAL_PRODUTOR, A.CIDADE_ICMS, A.DATA_ICMS, A.ESPECIE_ICMS,\n"
        "       P.INSCRICAO_PRODUTOR, P.DESCRICAO, EN.CODIGO_ENTIDADE, EN.NOME AS PROPRIETARIO, N.NOTA_ENTRADA,\n"
        "       SUM(A.VALOR_LIQUIDO) OVER () AS \"Valor Total\"\n"
        "  FROM KORVA_PEC.ACERTO A\n"
        "  LEFT JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO\n"
        "  LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = A.ID_PROPRIEDADE_RURAL\n"
        "  LEFT JOIN KORVA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = P.ID_ENTIDADE\n"
        "  LEFT JOIN KORVA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA\n"
        " WHERE A.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND A.SITUACAO_ACERTO = 'C'\n"
        " ORDER BY A.ID_ACERTO",
        Upd_Acerto);
    DS_Acerto = fonte(Q_Acerto);
    // The situation 'C' given to a new row is the one the SELECT filters on; with another value
    // the row would disappear from the tab at the next reopening. The farm is proposed from the
    // header, together with its description, which the grid query would otherwise supply only
    // after reopening.
    Q_Acerto->afterInsert = [this](db::Query& q) {
        q.fieldByName("ID_ACERTO").setValue(ProximoSequencial("KORVA_PEC.SQ_ACERTO"));
        q.fieldByName("DATA").setValue(QDateTime(db::serverToday(), QTime()));
        q.fieldByName("USUARIO").setValue(UsuarioBanco());
        q.fieldByName("SEQUENCIAL_NOTA_ENTRADA").setValue(MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
        q.fieldByName("SITUACAO_ACERTO").setValue("C");
        q.fieldByName("VALOR_DESPESAS").setValue(0);
        q.fieldByName("ALIQUOTA_FUNRURAL").setValue(0);
        q.fieldByName("ID_PROPRIEDADE_RURAL").setValue(MainTable->fieldByName("ID_PROPRIEDADE_RURAL").value());
        q.fieldByName("DESCRICAO").setValue(MainTable->fieldByName("Propriedade Rural").value());
    };
    Q_Acerto->afterPost = [this](db::Query&) { Q_AcertoAfterPost(); };
    Q_Acerto->beforeDelete = [this](db::Query&) { Q_AcertoBeforeDelete(); };
    Q_Acerto->afterDelete = Q_Tributacao->afterPost;
    B_IncluiAcerto = botao(TabSheet6, "B_IncluiAcerto", "Inclui Item na Oferta", [this] { ComandoAcerto(0); });
    B_AlteraAcerto = botao(TabSheet6, "B_AlteraAcerto", "Altera Item da Oferta", [this] { ComandoAcerto(1); });
    B_ExcluiAcerto = botao(TabSheet6, "B_ExcluiAcerto", "Exclui Item da Oferta", [this] { ComandoAcerto(2); });
    GridAcerto = grade(TabSheet6, "GridAcerto", DS_Acerto);
    GridAcerto->addColumn("DATA", "Data");
    GridAcerto->addColumn("PROPRIETARIO", "Pecuarista", 160);
    GridAcerto->addColumn("INSCRICAO_PRODUTOR", "Inscrição Produtor");
    GridAcerto->addColumn("VALOR_LIQUIDO", "Valor Total");
    GridAcerto->addColumn("NOTA_ENTRADA", "Nota Entrada");
    GridAcerto->onDblClick = [this](QObject*) { ComandoAcerto(1); };
    menuLinhas(GridAcerto, [this](int c) { ComandoAcerto(c); }, {B_IncluiAcerto, B_AlteraAcerto, B_ExcluiAcerto});

    // Each change of tab reads the data of the new tab again, so a tab does not show rows from
    // before a change made elsewhere in the editor.
    PageControl1->onChange = [this](QObject*) { AtualizaAba(); };
    onClose = [this](ui::Form&, ui::CloseAction&) {
        if (ativo(ValorConfiguracao("integracao_ROZU")) && Q_Outra_Tributacao->active() && Q_Outra_Tributacao->isEmpty()) {
            GeraTributacaoRozu();
            CalculaValores();
        }
    };
}

// True only while the header can take values. Code that fills header columns tests this first or
// calls edit(), since setting a field of a record in browse state is refused by this kind of
// dataset.
bool TF_NotaEntradaDetalhe::emEdicao() const {
    return MainTable && (MainTable->state() == db::DataSetState::Edit || MainTable->state() == db::DataSetState::Insert);
}

// Loads the note each time the window is shown. The order matters: the company's parameters come
// first because they decide the locks, the child queries next, then the closed or cancelled state,
// and the look-up fields last because they respect the lock. It serves both an existing note
// (Edit) and a new one (Insert).
void TF_NotaEntradaDetalhe::FormShow() {
    TF_DetailGrid5::FormShow();
    db::Query& m = *MainTable;
    const QVariant empresa = m.fieldByName("CODIGO_EMPRESA").value();
    const QVariant nota = m.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    const db::ResultSet rs = conexao().select(
        "SELECT NVL(UTILIZA_NFE, 0), NVL(IDENTIFICACAO_AMBIENTE_NFE, 0) FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
        {{"E", empresa}});
    // A company without a parameter row is treated as not issuing NF-e, with ambient 0.
    utiliza_nfe = rs.rows.isEmpty() ? 0 : rs.rows[0].value(0).toInt();
    tipo_ambiente = rs.rows.isEmpty() ? 0 : rs.rows[0].value(1).toInt();
    // With NF-e in use the ICMS/IPI lines cannot be edited by hand. ComboNaturezaExit applies the
    // same rule later, whenever the state of these buttons is worked out again.
    for (ui::SpeedButton* b : {B_IncluiTributacao, B_ModificaTributacao, B_ExcluiTributacao, B_Executa})
        b->setEnabled(utiliza_nfe != 1);
    // The numbering as loaded is remembered so that SugereNumeroNota can give the note its own
    // number back when the user returns to the original kind and series.
    serie_inicial = m.fieldByName("SERIE").asString();
    especie_inicial = m.fieldByName("ESPECIE").asString();
    nota_inicial = m.fieldByName("NOTA_ENTRADA").asFloat();
    Q_Parametros->close();
    Q_Parametros->paramByName("CODIGO_EMPRESA").setValue(empresa);
    Q_Parametros->open();
    const int controla = Q_Parametros->isEmpty() ? 0 : int(Q_Parametros->fieldByName("CONTROLA_NUMERACAO_NOTA").asInteger());
    // The number, kind and series are locked when the plant itself numbers the note: it controls
    // its numbering, or it uses NF-e in ambient 1. A note flagged ACERTO_PESSOA_JURIDICA escapes
    // the lock, since its numbering is typed in. DBCheckBox5Click applies the same rule when the
    // flag changes.
    const bool travaNumero = m.fieldByName("ACERTO_PESSOA_JURIDICA").asInteger() == 0 &&
                             (controla == 1 || (utiliza_nfe == 1 && tipo_ambiente == 1));
    for (ui::DBEdit* e : {DBEdit3, DBEdit4, DBEdit25}) e->setEnabled(!travaNumero);
    codigo_pais = conexao()
                      .scalar("SELECT NVL(CODIGO_PAIS, 0) FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E", {{"E", empresa}})
                      .toInt();
    TabTributacao->setTabVisible(codigo_pais == 55);
    reabre(*Q_Tributacao, nota);
    Q_Outra_Tributacao->close();
    Q_Outra_Tributacao->paramByName("SEQUENCIAL_NOTA_ENTRADA").setValue(nota);
    // Later reopenings through reabre do not set the country, so this value serves the query until
    // the window is shown again.
    Q_Outra_Tributacao->paramByName("CODIGO_PAIS").setValue(codigo_pais);
    Q_Outra_Tributacao->open();
    // Must come before the calls to travaJanela below, which decide from the loaded payables
    // whether the promissory note buttons stay enabled.
    abreVencimentos();
    reabre(*Q_ItemNota, nota);
    reabre(*Q_ItemEspecieNota, nota);
    // The plate: three letters, a blank, a digit, a letter or digit and two digits.
    if (db::Field* placa = m.findField("PLACA_VEICULO")) placa->setEditMask("LLL 0A00;1;_");
    // Exactly one of the two "Itens" tabs is shown: descriptive lines for a service note, cattle
    // lines for the others. Settlement rows exist only beside cattle lines.
    TabSheet2->setTabVisible(servico_);
    TabSheet5->setTabVisible(!servico_);
    TabSheet6->setTabVisible(!servico_);
    PageControl1->setActivePage(TabCorpo);
    CheckDevolucao->setChecked(m.fieldByName("TIPO").asString() == "D");
    CheckCondenacao->setChecked(m.fieldByName("TIPO").asString() == "C");
    reabre(*Q_Consulta_Acerto, nota);
    // A note without a settlement counts as open. With the value 1 a cattle note is locked, and
    // the total calculations leave it alone.
    encerrado_ = Q_Consulta_Acerto->isEmpty() ? 0 : int(Q_Consulta_Acerto->fieldByName("ENCERRADO").asInteger());
    // The flags are cleared on each showing, so a lock set for one note does not carry over to the
    // next one opened in the same window.
    travada_ = false;
    servico_impressa = false;
    const bool alterando = m.state() == db::DataSetState::Edit;
    if (!servico_ && alterando && encerrado_ == 1) travaJanela();
    if (alterando) {
        // The stored values are read from the table instead of the edited record. USO_INTERNO "I"
        // or situation "C" or "R" locks the note, for service and cattle notes alike;
        // servico_impressa then also keeps new tax lines from being added in ComboNaturezaExit.
        const db::ResultSet s = conexao().select(
            "SELECT USO_INTERNO, SITUACAO FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", {{"N", nota}});
        if (!s.rows.isEmpty() && (s.rows[0].value(0).toString() == "I" || s.rows[0].value(1).toString() == "C" ||
                                  s.rows[0].value(1).toString() == "R")) {
            servico_impressa = true;
            travaJanela();
        }
    }
    // A new note receives a number right away only under METODO_C and when NF-e is not in use or
    // runs in ambient 2. In the other cases the number is left as the record brought it.
    if ((utiliza_nfe == 0 || (utiliza_nfe == 1 && tipo_ambiente == 2)) &&
        ValorConfiguracao("CALCULO_FATURAMENTO").toString() == "METODO_C" && m.state() == db::DataSetState::Insert)
        m.fieldByName("NOTA_ENTRADA").setValue(browser_->ProximoNumeroNF());
    // Comes after the lock because it enables the currency and category fields, and it skips both
    // when travada_ is set.
    montaPesquisas();
    DBCheckBox5->setVisible(utiliza_nfe == 1);
    GroupObservacoes->setTitle(utiliza_nfe == 1 ? "Reservado ao Fisco" : "Observação Corpo");
    GroupObservacoesAdicionais->setTitle(utiliza_nfe == 1 ? "Informações Complementares" : "Observação - Dados Adicionais");
    LabelEmpresa->setText(browser_->DBLookupComboBox1->text());
    DBCheckBaseIcms->setVisible(servico_);
    // The ROZU integration: its other-tax button, and in service mode its lot and payment condition.
    const bool rozu = ativo(ValorConfiguracao("integracao_ROZU"));
    B_GeraRozu->setVisible(rozu);
    GroupRozu->setVisible(rozu && servico_);
    // The description field is found by object name and may be null, hence the test. Its caption
    // is looked up per control, as only the field created with a label has one.
    for (QWidget* w : std::initializer_list<QWidget*>{DBEditCondicao, B_PesquisaCondicao,
                                                      findChild<QWidget*>("DBEditDesc_DESC_CONDICAO_PAGAMENTO")}) {
        if (!w) continue;
        w->setVisible(rozu && servico_);
        if (QLabel* l = rotuloDe(w)) l->setVisible(rozu && servico_);
    }
    // The document and the range end are shown as configured; the document comes before the range end.
    const bool documento = ativo(ValorConfiguracao("Documento_Nota_Entrada"));
    const bool complemento = ativo(ValorConfiguracao("VISUALIZA_NUMERO_COMPLEMENTO"));
    for (auto [w, v] : {std::pair<QWidget*, bool>{DBEditDocumento, documento}, {DBEditNumeroComplemento, complemento}}) {
        w->setVisible(v);
        if (QLabel* l = rotuloDe(w)) l->setVisible(v);
    }
}

// Switches between the plant's own numbering and a number typed from the supplier's document.
// Clicks are ignored until FormShow has opened Q_Parametros, because the decision needs the
// company's parameters.
void TF_NotaEntradaDetalhe::DBCheckBox5Click() {
    if (!Q_Parametros->active()) return;
    db::Query& m = *MainTable;
    if (!emEdicao()) m.edit();
    const int controla = Q_Parametros->isEmpty() ? 0 : int(Q_Parametros->fieldByName("CONTROLA_NUMERACAO_NOTA").asInteger());
    const bool numeracaoPropria = controla == 1 || (utiliza_nfe == 1 && tipo_ambiente == 1);
    // Unchecking the box under own numbering brings back the proposed number with the raw material
    // kind and series, and locks the three fields as FormShow would. The focus moves to the
    // supplier because the numbering fields can no longer hold it.
    if (numeracaoPropria && !DBCheckBox5->isChecked()) {
        for (ui::DBEdit* e : {DBEdit3, DBEdit4, DBEdit25}) e->setEnabled(false);
        DBEditFornecedor->setFocus();
        m.fieldByName("NOTA_ENTRADA").setValue(browser_->ProximoNumeroNF());
        if (!Q_Parametros->isEmpty()) {
            m.fieldByName("ESPECIE").setValue(Q_Parametros->fieldByName("ESPECIE_MATERIA_PRIMA").value());
            m.fieldByName("SERIE").setValue(Q_Parametros->fieldByName("SERIE_MATERIA_PRIMA").value());
        }
        return;
    }
    // In the other cases the three values are cleared, so a number proposed by the plant is not
    // mistaken for the supplier's, and typing starts at the kind.
    for (const char* c : {"NOTA_ENTRADA", "ESPECIE", "SERIE"}) m.fieldByName(c).clear();
    for (ui::DBEdit* e : {DBEdit3, DBEdit4, DBEdit25}) e->setEnabled(true);
    DBEdit3->setFocus();
}

// The look-up fields as the note and the configuration want them.
void TF_NotaEntradaDetalhe::montaPesquisas() {
    db::Query& m = *MainTable;
    if (QLabel* l = rotuloDe(DBEditEmpenho)) l->setText(browser_->plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
    // An account already stored on the note is passed to the browser's check when the note is
    // opened, as EmpenhoExit does for one typed later. A new note has none yet.
    if (browser_->plano_contas_unificado == 1 && m.state() == db::DataSetState::Edit && !m.fieldByName("CODIGO_EMPENHO").isNull())
        browser_->verifica_conta_contabil(m.fieldByName("CODIGO_EMPENHO").asFloat());
    const bool objetoCusto = ativo(ValorConfiguracao("Utiliza_Objeto_Custo_Entrada"));
    for (QWidget* w : std::initializer_list<QWidget*>{DBEditEmpenho, B_PesquisaEmpenho, DBEditObjetoCusto, B_PesquisaObjetoCusto,
                                                      findChild<QWidget*>("DBEditDesc_DESCRICAO_EMPENHO"),
                                                      findChild<QWidget*>("DBEditDesc_DESCRICAO_OBJETO_CUSTO")}) {
        if (!w) continue;
        w->setVisible(objetoCusto);
        if (QLabel* l = rotuloDe(w)) l->setVisible(objetoCusto);
    }
    // The currency is chosen when the note is typed, not later; the category while the note has no lines.
    const bool inserindo = m.state() == db::DataSetState::Insert;
    // Only the currency is tested against the lock here; HabilitarCategoria makes its own test.
    if (!travada_)
        for (QWidget* w : std::initializer_list<QWidget*>{DBEditIndice, B_PesquisaIndice}) w->setEnabled(inserindo);
    HabilitarCategoria();
    CategoriaExit();
}

// The lock wins over the caller's wish: on a locked note the cost object stays disabled even when
// habilita is true.
void TF_NotaEntradaDetalhe::HabilitaObjetoCusto(bool habilita) {
    DBEditObjetoCusto->setEnabled(habilita && !travada_);
    B_PesquisaObjetoCusto->setEnabled(habilita && !travada_);
}

// Makes the note read-only: everything is disabled first, then the few things still allowed are
// enabled again. travada_ tells the later enabling code not to undo this.
void TF_NotaEntradaDetalhe::travaJanela() {
    travada_ = true;
    HabilitaControles(this, false);
    const bool temTitulos = Q_Titulo_Pagar->active() && !Q_Titulo_Pagar->isEmpty();
    // Promissory notes can still be printed from a locked note, provided it has payables.
    B_NotaPromissoria->setEnabled(temTitulos);
    B_NotaPromissoriaRural->setEnabled(temTitulos);
    B_Sair->setEnabled(true);
    // The page control and the first tab have to be enabled too, because in Qt a child of a
    // disabled widget cannot be used, whatever its own setting. The rest of the tab's controls
    // keep the disabled state they were given.
    PageControl1->setEnabled(true);
    TabCorpo->setEnabled(true);
}

// Completes the supplier's name, tax number and entity from its code; the farm search, the nature
// check and the advances dialog use these values. A code that is not found leaves the record as it
// is.
void TF_NotaEntradaDetalhe::FornecedorExit() {
    db::Query& m = *MainTable;
    if (m.fieldByName("CODIGO_FORNECEDOR").isNull()) return;
    const db::ResultSet rs = conexao().select(
        "SELECT F.RAZAO_SOCIAL, F.CGC, F.ID_ENTIDADE, NVL(E.ATIVA, 1) FROM KORVA_MAT.FORNECEDOR F\n"
        "  LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE WHERE F.CODIGO_FORNECEDOR = :F",
        {{"F", m.fieldByName("CODIGO_FORNECEDOR").value()}});
    if (rs.rows.isEmpty()) return;
    const bool edicao = emEdicao();
    if (edicao) {
        m.fieldByName("RAZAO_SOCIAL_FORNECEDOR").setValue(rs.rows[0].value(0));
        m.fieldByName("CGC_FORNECEDOR").setValue(rs.rows[0].value(1));
        m.fieldByName("ID_ENTIDADE").setValue(rs.rows[0].value(2));
    }
    // An inactive entity blocks the field only while the header is being edited, so an old note of
    // such a supplier can still be viewed. A supplier without an entity counts as active, as does
    // one whose ATIVA is null.
    if (!rs.rows[0].value(2).isNull() && rs.rows[0].value(3).toInt() == 0 && edicao) {
        ui::showMessage("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                        ui::MessageKind::Error);
        throw ui::Abort();
    }
}

ui::SpeedButton* TF_NotaEntradaDetalhe::botaoPesquisa(QHBoxLayout* linha, const QString& nome, ui::DBEdit* edit,
                                                     std::function<QString()> sql, int campoResultado, bool porPalavra,
                                                     std::function<void()> saida, int campoPadrao, int operadorPadrao) {
    return BotaoPesquisa(*this, linha, nome, edit, std::move(sql), campoResultado, porPalavra, std::move(saida), campoPadrao,
                         operadorPadrao);
}

namespace {

// A description column filled from a look-up (only while the header is being edited).
void preenche(db::Query& m, const char* coluna, const QString& sql, const QVariant& chave) {
    // The lookup writes only when the record can take values, so callers may run it at any time,
    // as montaPesquisas does when the window opens. The SQL passed in has to name its parameter :C
    // and return the description as its first column.
    if (m.state() != db::DataSetState::Edit && m.state() != db::DataSetState::Insert) return;
    // A cleared code clears its description as well; otherwise the old text would remain beside an
    // empty field.
    if (chave.isNull()) {
        m.fieldByName(coluna).clear();
        return;
    }
    m.fieldByName(coluna).setValue(conexao().scalar(sql, {{"C", chave}}));
}

// Null, blank, zero and text that is not a number all count as no code.
bool zeroOuVazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty() || v.toDouble() == 0; }

}  // namespace

// Only active categories are found, the same set the search offers. The name is cut to 40
// characters.
void TF_NotaEntradaDetalhe::CategoriaExit() {
    db::Query& m = *MainTable;
    preenche(m, "NOME_CATEGORIA",
             "SELECT SUBSTR(DESCRICAO, 1, 40) FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA WHERE CATEGORIA = :C AND ATIVA = 1",
             m.fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").value());
}

void TF_NotaEntradaDetalhe::IndiceExit() {
    db::Query& m = *MainTable;
    preenche(m, "DESCRICAO_INDICE", "SELECT DESCRICAO FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = :C",
             m.fieldByName("CODIGO_INDICE").value());
}

// Fills the owner's name from the purchase order. Outside editing, or with an unknown order,
// nothing changes.
void TF_NotaEntradaDetalhe::OrdemExit() {
    db::Query& m = *MainTable;
    const QVariant ordem = m.fieldByName("ID_ORDEM_COMPRA_GADO").value();
    if (ordem.isNull() || !emEdicao()) return;
    const db::ResultSet rs = conexao().select(
        "SELECT E.NOME, O.CODIGO_INDICE, I.DESCRICAO FROM KORVA_PEC.ORDEM_COMPRA_GADO O\n"
        "  LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO\n"
        "  LEFT JOIN KORVA_FIN.INDICE I ON I.CODIGO_INDICE = O.CODIGO_INDICE WHERE O.ID_ORDEM_COMPRA_GADO = :O",
        {{"O", ordem}});
    if (rs.rows.isEmpty()) return;
    m.fieldByName("NOME_PECUARISTA_ORDEM_COMPRA").setValue(rs.rows[0].value(0));
    // The order's currency is taken over only while the note is being inserted, the same period in
    // which montaPesquisas leaves the currency field enabled. For a stored note an order chosen
    // later does not change the currency.
    if (m.state() == db::DataSetState::Insert && !rs.rows[0].value(1).isNull()) {
        m.fieldByName("CODIGO_INDICE").setValue(rs.rows[0].value(1));
        m.fieldByName("DESCRICAO_INDICE").setValue(rs.rows[0].value(2));
    }
}

void TF_NotaEntradaDetalhe::PropriedadeExit() {
    db::Query& m = *MainTable;
    const QVariant p = m.fieldByName("ID_PROPRIEDADE_RURAL").value();
    // Returns before the lookup, so an empty or zero farm leaves the previous description as it
    // is, unlike the category, where a null code clears it.
    if (zeroOuVazio(p)) return;
    preenche(m, "Propriedade Rural", "SELECT DESCRICAO FROM KORVA_PEC.PROPRIEDADE_RURAL WHERE ID_PROPRIEDADE_RURAL = :C", p);
}

// Checks the Empenho or account when the field is left. Nothing is checked until the kind of the
// note is filled in, and an empty code only clears the description. What is accepted depends on
// the browser's plano_contas_unificado.
void TF_NotaEntradaDetalhe::EmpenhoExit() {
    db::Query& m = *MainTable;
    if (!emEdicao() || m.fieldByName("ESPECIE").asString().trimmed().isEmpty()) return;
    const QVariant codigo = m.fieldByName("CODIGO_EMPENHO").value();
    preenche(m, "DESCRICAO_EMPENHO", "SELECT DESCRICAO FROM KORVA_GER.EMPENHO WHERE CODIGO_EMPENHO = :C", codigo);
    if (codigo.isNull()) return;
    // The focus is put back before throwing, so the user is left in the field that has to be
    // corrected. Since this throws, rows[0] in the last check is read only when a row exists.
    auto recusa = [this](const QString& texto) {
        ui::showMessage(texto, ui::MessageKind::Warning);
        DBEditEmpenho->setFocus();
        throw ui::Abort();
    };
    if (browser_->plano_contas_unificado == 1) {
        // Runs before the count, which looks for an EMPENHO row whose code equals the account
        // number.
        browser_->verifica_conta_contabil(codigo.toDouble());
        // The account passes if its Empenho is active, it belongs to the note's company or to a
        // company this one is a branch of, and it has no child accounts. One matching row is
        // enough.
        const bool ativa =
            conexao()
                .scalar("SELECT COUNT(*) FROM KORVA_GER.EMPENHO EP, KORVA_FIS.CONTA_CONTABIL CC\n"
                        " WHERE EP.CODIGO_EMPENHO = :C AND EP.ATIVO = 1 AND CC.CONTA = EP.CODIGO_EMPENHO\n"
                        "   AND (CC.CODIGO_EMPRESA = :E OR CC.CODIGO_EMPRESA IN\n"
                        "       (SELECT CODIGO_EMPRESA FROM KORVA_FIS.FILIAL WHERE CODIGO_EMPRESA_FILIAL = :E))\n"
                        "   AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0",
                        {{"C", codigo}, {"E", m.fieldByName("CODIGO_EMPRESA").value()}})
                .toInt() > 0;
        if (!ativa) recusa("Conta Contábil Desativada!!");
        return;
    }
    // Without the unified chart the company plays no part: the code must be active and of
    // financial type 1, and each failure has its own message.
    const db::ResultSet rs = conexao().select(
        "SELECT NVL(ATIVO, 0), NVL(TIPO_EMPENHO_FINANCEIRO, 0) FROM KORVA_GER.EMPENHO WHERE CODIGO_EMPENHO = :C", {{"C", codigo}});
    if (rs.rows.isEmpty() || rs.rows[0].value(0).toInt() != 1) recusa("Empenho Desativado!!");
    if (rs.rows[0].value(1).toInt() != 1) recusa("Empenho não ativado para Financeiro!!");
}

void TF_NotaEntradaDetalhe::ObjetoCustoExit() {
    db::Query& m = *MainTable;
    const QVariant codigo = m.fieldByName("CODIGO_OBJETO_CUSTO").value();
    // A null code clears the description and a non-zero code looks it up; code 0 leaves the
    // description alone.
    if (codigo.isNull() || codigo.toDouble() != 0)
        preenche(m, "DESCRICAO_OBJETO_CUSTO", "SELECT DESCRICAO FROM KORVA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :C",
                 codigo);
    // The active check follows the text in the field, so an empty field passes, and unlike the
    // description it also runs when the header is not being edited.
    if (DBEditObjetoCusto->text().trimmed().isEmpty()) return;
    const int ativo =
        conexao()
            .scalar("SELECT COUNT(*) FROM KORVA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :C AND ATIVO = 1", {{"C", codigo}})
            .toInt();
    if (ativo == 0) {
        ui::showMessage("Objeto de Custo não esta Ativo!!", ui::MessageKind::Warning);
        DBEditObjetoCusto->setFocus();
        throw ui::Abort();
    }
}

// Fills in the carrier's name and refuses one whose entity is inactive. In contrast to the
// supplier, the refusal does not depend on the header being edited.
void TF_NotaEntradaDetalhe::TransportadoraExit() {
    db::Query& m = *MainTable;
    const QVariant t = m.fieldByName("SEQUENCIAL_TRANSPORTADORA").value();
    if (zeroOuVazio(t)) return;
    const db::ResultSet rs = conexao().select(
        "SELECT T.RAZAO_SOCIAL, T.ID_ENTIDADE, NVL(E.ATIVA, 1) FROM KORVA_VEN.TRANSPORTADORA T\n"
        "  LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = T.ID_ENTIDADE WHERE T.SEQUENCIAL_TRANSPORTADORA = :T",
        {{"T", t}});
    if (rs.rows.isEmpty()) return;
    if (emEdicao()) m.fieldByName("RAZAO_SOCIAL_TRANSPORTADORA").setValue(rs.rows[0].value(0));
    if (!rs.rows[0].value(1).isNull() && rs.rows[0].value(2).toInt() == 0) {
        ui::showMessage("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ",
                        ui::MessageKind::Error);
        throw ui::Abort();
    }
}

// The user types the readable code of the condition while the note also stores its key. An
// emptied, zero or unknown code clears both the key and the description, so the note cannot keep
// the key of an earlier condition.
void TF_NotaEntradaDetalhe::CondicaoPagamentoExit() {
    db::Query& m = *MainTable;
    if (!emEdicao()) return;
    const QVariant codigo = m.fieldByName("CODIGO_CONDICAO_PAGAMENTO").value();
    if (zeroOuVazio(codigo)) {
        m.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").clear();
        m.fieldByName("DESC_CONDICAO_PAGAMENTO").clear();
        return;
    }
    const db::ResultSet rs = conexao().select(
        "SELECT SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO FROM KORVA_VEN.CONDICAO_PAGAMENTO WHERE CODIGO_CONDICAO_PAGAMENTO = :C",
        {{"C", codigo}});
    m.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").setValue(rs.rows.isEmpty() ? QVariant() : rs.rows[0].value(0));
    m.fieldByName("DESC_CONDICAO_PAGAMENTO").setValue(rs.rows.isEmpty() ? QVariant() : rs.rows[0].value(1));
}

// Warns of a note that is already stored with the same number and supplier. It runs only for a new
// note, because a stored one would find itself. Kind and series are not compared, so the same
// number in another series is refused too. With an empty number or supplier the SQL comparison
// matches nothing and the field passes.
void TF_NotaEntradaDetalhe::DBEdit25Exit() {
    db::Query& m = *MainTable;
    if (m.state() != db::DataSetState::Insert) return;
    const int n = conexao()
                      .scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = :N AND CODIGO_FORNECEDOR = :F",
                              {{"N", m.fieldByName("NOTA_ENTRADA").value()}, {"F", m.fieldByName("CODIGO_FORNECEDOR").value()}})
                      .toInt();
    if (n > 0) {
        ui::showMessage("ATENÇÃO: Esta nota já esta cadastrada no sistema, verifique !!", ui::MessageKind::Error);
        throw ui::Abort();
    }
}

void TF_NotaEntradaDetalhe::DBCheckBox2Click(QObject*) {
    // Devolução wins: checking it clears Condenação, and checking Condenação while Devolução is on
    // clears Condenação again. To change from one to the other, Devolução has to be unchecked
    // first.
    if (CheckDevolucao->isChecked()) CheckCondenacao->setChecked(false);
}

// A number is suggested only without NF-e or in ambient 2. In the remaining NF-e case the number
// does not follow the highest stored one, so changing kind or series leaves it alone.
void TF_NotaEntradaDetalhe::NumeracaoExit() {
    if (utiliza_nfe == 0 || (utiliza_nfe == 1 && tipo_ambiente == 2)) SugereNumeroNota();
}

void TF_NotaEntradaDetalhe::SugereNumeroNota() {
    // Needs a company that controls its own numbering; otherwise the typed number stands.
    if (Q_Parametros->isEmpty() || Q_Parametros->fieldByName("CONTROLA_NUMERACAO_NOTA").asInteger() != 1) return;
    db::Query& m = *MainTable;
    const QString serie = m.fieldByName("SERIE").asString(), especie = m.fieldByName("ESPECIE").asString();
    // Going back to the kind and series the note was loaded or last stored with restores its own
    // number. Without this the note would count itself as the highest and be moved one further,
    // from 1501 to 1502.
    if (serie == serie_inicial && especie == especie_inicial) {
        m.fieldByName("NOTA_ENTRADA").setValue(nota_inicial);
        return;
    }
    // Incoming and outgoing notes of one kind and series share a number range, so the higher of
    // the two maxima counts: 1500 outgoing and 1480 incoming suggest 1501. Incoming notes count
    // only with origin D or F, except in series 6, where every origin counts. If neither exists
    // the NVLs give 0 and the suggestion is 1.
    const double maior =
        conexao()
            .scalar("SELECT GREATEST(\n"
                    "  NVL((SELECT MAX(NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = :E\n"
                    "        AND ESPECIE = :ESPECIE AND SERIE = :SERIE), 0),\n"
                    "  NVL((SELECT MAX(NOTA_ENTRADA) FROM KORVA_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = :E\n"
                    "        AND ESPECIE = :ESPECIE AND SERIE = :SERIE AND (:SERIE = '6' OR ORIGEM IN ('D', 'F'))), 0))\n"
                    "  FROM DUAL",
                    {{"E", m.fieldByName("CODIGO_EMPRESA").value()}, {"ESPECIE", especie}, {"SERIE", serie}})
            .toDouble();
    // After 999999 the next number would be 1000000, which EvitaMilharZerado turns into 1000001.
    m.fieldByName("NOTA_ENTRADA").setValue(EvitaMilharZerado(maior + 1));
}

// Recomputes the header amounts from the open child rows. It does nothing while calculaTotais is
// off or for a cattle note whose settlement is closed, so settled amounts stay as they were. It
// may put the header into edit state, and the caller is responsible for storing it.
void TF_NotaEntradaDetalhe::CalculaValores() {
    if (!calculaTotais || (!servico_ && encerrado_ == 1)) return;
    db::Query& m = *MainTable;
    double produtos = 0, bruto = 0, peso = 0, icmsOrigem = 0;
    if (servico_) {
        if (Q_ItemNota->active()) {
            // The loop moves the current row, so the user's position is saved and restored. The
            // bookmark is tested first because the row it refers to may have been deleted.
            const db::Bookmark b = Q_ItemNota->bookmark();
            for (Q_ItemNota->first(); !Q_ItemNota->eof(); Q_ItemNota->next()) {
                produtos += valorLinha(*Q_ItemNota);
                peso += Q_ItemNota->fieldByName("PESO").asFloat();
            }
            if (Q_ItemNota->bookmarkValid(b)) Q_ItemNota->gotoBookmark(b);
        }
        bruto = produtos;
    } else {
        if (Q_ItemEspecieNota->active())
            for (Q_ItemEspecieNota->first(); !Q_ItemEspecieNota->eof(); Q_ItemEspecieNota->next())
                produtos += Q_ItemEspecieNota->fieldByName("VALOR_TOTAL").asFloat();
        bruto = produtos;
        // With settlement rows present the gross value is the sum of the settlements instead of
        // the cattle lines, while the product total still comes from the lines. The origin ICMS
        // collected here becomes the accessory expenses below.
        if (Q_Acerto->active() && !Q_Acerto->isEmpty()) {
            bruto = 0;
            for (Q_Acerto->first(); !Q_Acerto->eof(); Q_Acerto->next()) {
                bruto += Q_Acerto->fieldByName("VALOR_BRUTO").asFloat();
                icmsOrigem += Q_Acerto->fieldByName("ICMS_ORIGEM").asFloat();
            }
        }
    }
    const QVariant nota = m.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    reabre(*Q_OutrosImpostos, nota);
    const double outros = Q_OutrosImpostos->fieldByName("VALOR").asFloat();
    // Any row of the query carries the total of all rows, so no loop is needed. The value counts
    // only if the integration is on and the query is open with rows; otherwise 0 is subtracted.
    const double rozu = ValorConfiguracao("integracao_ROZU").toInt() != 0 && Q_Outra_Tributacao->active() &&
                                !Q_Outra_Tributacao->isEmpty()
                            ? Q_Outra_Tributacao->fieldByName("TOTAL_IMPOSTOS").asFloat()
                            : 0;
    if (!emEdicao()) m.edit();
    // Gross mode: cattle lines of 10000, a settlement of 10500 with 300 of origin ICMS and 200 of
    // other taxes store expenses of 300, products of 9800 and a total of 10500. Discounts and
    // freight do not enter the total here.
    if (ValorConfiguracao("VALOR_LIQUIDO_TOTAL_NOTA").toInt() != 1) {
        m.fieldByName("DESPESAS_ACESSORIAS").setValue(icmsOrigem);
        m.fieldByName("TOTAL_PRODUTOS").setValue(produtos - outros);
        m.fieldByName("VALOR_TOTAL").setValue(bruto - rozu);
    } else if (produtos > 0) {
        m.fieldByName("TOTAL_PRODUTOS").setValue(produtos);
        m.fieldByName("VALOR_TOTAL").setValue(produtos - m.fieldByName("DESCONTOS").asFloat() + m.fieldByName("FRETE").asFloat() +
                                              m.fieldByName("DESPESAS_ACESSORIAS").asFloat() +
                                              m.fieldByName("VALOR_IPI").asFloat() - outros - rozu);
    }
    m.fieldByName("PESO_BRUTO").setValue(peso);
    m.fieldByName("PESO_LIQUIDO").setValue(peso);
}

// Recomputes the total after a typed header amount, in net mode only; in gross mode the total
// follows lines and settlements, not these fields. The formula is that of CalculaValores, except
// that the products come from the header field, so a change to one belongs in the other too.
void TF_NotaEntradaDetalhe::Valor_Total() {
    if (!calculaTotais || (!servico_ && encerrado_ == 1)) return;
    if (ValorConfiguracao("VALOR_LIQUIDO_TOTAL_NOTA").toInt() != 1) return;
    db::Query& m = *MainTable;
    reabre(*Q_OutrosImpostos, m.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
    const double outros = Q_OutrosImpostos->fieldByName("VALOR").asFloat();
    const double rozu = ValorConfiguracao("integracao_ROZU").toInt() != 0 && Q_Outra_Tributacao->active() &&
                                !Q_Outra_Tributacao->isEmpty()
                            ? Q_Outra_Tributacao->fieldByName("TOTAL_IMPOSTOS").asFloat()
                            : 0;
    if (!emEdicao()) m.edit();
    const double produtos = m.fieldByName("TOTAL_PRODUTOS").asFloat();
    // A product value of zero gives a total of zero, so freight or expenses alone do not produce a
    // note value.
    m.fieldByName("VALOR_TOTAL").setValue(produtos == 0 ? 0.0
                                                        : produtos - m.fieldByName("DESCONTOS").asFloat() +
                                                              m.fieldByName("FRETE").asFloat() +
                                                              m.fieldByName("DESPESAS_ACESSORIAS").asFloat() +
                                                              m.fieldByName("VALOR_IPI").asFloat() - outros - rozu);
}

// Stores the header in the middle of editing and puts it back into edit state. Child rows and the
// database packages refer to the note by its key, so the note has to exist in the database before
// a line is added or taxes are calculated. With the header in browse state there is nothing to
// store and it returns at once.
void TF_NotaEntradaDetalhe::GravaIntermediaria(bool lembra) {
    if (!emEdicao()) return;
    Grava();
    MainTable->edit();
    if (!lembra) return;
    // From here on the stored numbering is the note's own, so SugereNumeroNota will restore this
    // number rather than the one loaded at first. Callers pass false when the remembered values
    // should stay.
    serie_inicial = MainTable->fieldByName("SERIE").asString();
    especie_inicial = MainTable->fieldByName("ESPECIE").asString();
    nota_inicial = MainTable->fieldByName("NOTA_ENTRADA").asFloat();
}

// Stores the note and closes the window with mrOk. Taxes are generated after the first
// applyUpdates because the package finds the note by its key. If a step throws, the window stays
// open and the result is not set.
void TF_NotaEntradaDetalhe::B_GravaClick() {
    db::Query& m = *MainTable;
    db::Database* base = m.database();
    // A transaction that is already open is used as it stands, and the commit below ends it as
    // well.
    if (!base->inTransaction()) base->startTransaction();
    try {
        m.post();
        m.applyUpdates();
        GerarTributacao(servico_ ? 0 : 1);
        m.edit();
        m.post();
        m.applyUpdates();
        // The hook runs before the commit, so an exception thrown by it takes the same path as a
        // failed post.
        if (OnCommit) OnCommit(0);
        if (base->inTransaction()) base->commit();
    } catch (const ui::Abort&) {
        if (base->inTransaction()) base->rollback();
        if (m.state() == db::DataSetState::Browse) m.edit();
        throw;
    } catch (const std::exception& e) {
        if (base->inTransaction()) base->rollback();
        if (m.state() == db::DataSetState::Browse) m.edit();
        throw std::runtime_error(ui::exceptionText(e).toStdString());
    }
    // Reached only when nothing was thrown, so the cached changes are marked as done only after
    // the database has accepted them.
    m.commitUpdates();
    setModalResult(ui::mrOk);
}

void TF_NotaEntradaDetalhe::B_NovoClick() {
    TF_DetailGrid5::B_NovoClick();
    // A new note has no payables yet, so its entry date is open again even if the previous note's
    // payables had locked it.
    DBEditDataEntrada->setEnabled(true);
}

// --- Lines -----------------------------------------------------------------------------------------------

void TF_NotaEntradaDetalhe::ComandoItem(int comando) {
    // The note is stored first, so the line's foreign key has something to refer to. The commands
    // are 0 insert, 1 modify and 2 delete; the last two do nothing on an empty list. The Inclui
    // button stands for all three, so disabling it blocks the whole tab. Totals and taxes are
    // brought up to date even when the dialog was cancelled.
    GravaIntermediaria();
    if (B_IncluiItem->isEnabled()) {
        auto* d = new TF_NotaEntradaDetalheItem(this);
        std::unique_ptr<TF_NotaEntradaDetalheItem> libera(d);
        if (comando == 0) d->NovoRegistro(*Q_ItemNota);
        else if (comando == 1 && !Q_ItemNota->isEmpty()) d->AlteraRegistro(*Q_ItemNota);
        else if (comando == 2 && !Q_ItemNota->isEmpty()) {
            int r = 0;
            d->ExcluiRegistro(*Q_ItemNota, true, r);
        }
    }
    CalculaValores();
    B_ExecutaClick();
}

void TF_NotaEntradaDetalhe::ComandoEspecie(int comando) {
    // Works like ComandoItem for the cattle lines, but either of the two buttons being enabled is
    // enough. Taxes are not regenerated here: the afterPost and afterDelete hooks of
    // Q_ItemEspecieNota do that when a row really changes.
    GravaIntermediaria();
    if (B_IncluiEspecie->isEnabled() || B_ModificaEspecie->isEnabled()) {
        auto* d = new TF_NotaEntradaDetalheItemEspecie(this);
        std::unique_ptr<TF_NotaEntradaDetalheItemEspecie> libera(d);
        if (comando == 0) d->NovoRegistro(*Q_ItemEspecieNota);
        else if (comando == 1 && !Q_ItemEspecieNota->isEmpty()) d->AlteraRegistro(*Q_ItemEspecieNota);
        else if (comando == 2 && !Q_ItemEspecieNota->isEmpty()) {
            int r = 0;
            d->ExcluiRegistro(*Q_ItemEspecieNota, true, r);
        }
    }
    CalculaValores();
}

void TF_NotaEntradaDetalhe::HabilitarCategoria() {
    // The category decides how the lines are taxed: it may change only while the note has none.
    if (travada_) return;
    // A closed query counts as empty, so the category is free before the lines are loaded. Both
    // line tables must be empty, although a note normally shows only one of them.
    auto vazia = [](db::Query* q) { return !q->active() || q->isEmpty(); };
    const bool livre = vazia(Q_ItemNota) && vazia(Q_ItemEspecieNota);
    DBEditCategoria->setEnabled(livre);
    B_PesquisaCategoria->setEnabled(livre);
}

// Refuses a line that lacks PIS/COFINS data, naming the first absent item in the order of the
// list. Under METODO_A nothing is required. Only null is refused: a zero passes here and is judged
// by the stricter checks of the descriptive lines. The column names exist in both line tables, so
// one method serves both.
void TF_NotaEntradaDetalhe::ValidaPisCofinsItem(db::Query& linhas) {
    if (ValorConfiguracao("metodo_pis_cofins").toString() == "METODO_A") return;
    static const QList<QPair<const char*, const char*>> exigidos = {
        {"CODIGO_BASE_CREDITO_PISCOFINS", "a Base de Crédito"},
        {"CODIGO_TIPO_CREDITO_PISCOFINS", "o Tipo de Crédito"},
        {"SITUACAO_TRIBUTARIA_PIS", "a Situação Tributária"},
        {"BASE_CALCULO_PIS", "a Base de Cálculo"},
        {"ALIQUOTA_PERCENTUAL_PIS", "a Alíquota Pis"},
        {"VALOR_PIS_NFE", "o Valor do PIS"},
        {"ALIQUOTA_PERCENTUAL_COFINS", "a Alíquota Cofins"},
        {"VALOR_COFINS_NFE", "o Valor do Cofins"},
        {"CRED_PRESUMIDO_PISCOFINS", "o Crédito Presumido Pis/Cofins"}};
    for (const auto& [coluna, texto] : exigidos)
        if (linhas.fieldByName(coluna).isNull()) {
            ui::showMessage(QString("É necessário informar %1 no Detalhes do Item da Nota de Entrada na Aba Pis/Cofins ! ")
                                .arg(QString::fromUtf8(texto)),
                            ui::MessageKind::Error);
            throw ui::Abort();
        }
}

// Proposes the ICMS situation of a new line from where the cattle come from. The farm's state is
// found through its postal code and city; if that fails, the state on the note is used. The state
// picks the in-state or out-of-state nature from the cattle parameters, and nature and region
// together pick the situation.
void TF_NotaEntradaDetalhe::SituacaoIcmsPadrao(db::Query& linha) {
    db::Query& m = *MainTable;
    const db::ResultSet rs = conexao().select(
        "SELECT E.UF, NVL((SELECT C.UF FROM KORVA_PEC.PROPRIEDADE_RURAL P, KORVA_FIN.CEP CE, KORVA_FIN.CIDADE C\n"
        "                   WHERE P.ID_PROPRIEDADE_RURAL = :P AND CE.CEP = P.CEP AND C.ID_CIDADE = NVL(CE.ID_CIDADE, CE.CODIGO_CIDADE)),\n"
        "               :UF) AS UF_NOTA, PP.NATUREZA_DENTRO_ESTADO, PP.NATUREZA_FORA_ESTADO\n"
        "  FROM KORVA_FIS.EMPRESA E LEFT JOIN KORVA_PEC.PARAMETROS PP ON PP.CODIGO_EMPRESA = E.CODIGO_EMPRESA\n"
        " WHERE E.CODIGO_EMPRESA = :E",
        {{"P", m.fieldByName("ID_PROPRIEDADE_RURAL").value()},
         {"UF", m.fieldByName("UF").value()},
         {"E", m.fieldByName("CODIGO_EMPRESA").value()}});
    if (rs.rows.isEmpty()) return;
    const QString ufEmpresa = rs.rows[0].value(0).toString(), ufNota = rs.rows[0].value(1).toString();
    // With the company in SP and the farm in MT the nature is NATUREZA_FORA_ESTADO; with both in
    // SP it is NATUREZA_DENTRO_ESTADO.
    const QVariant natureza = ufNota != ufEmpresa ? rs.rows[0].value(3) : rs.rows[0].value(2);
    const QVariant regiao = conexao().scalar("SELECT CODIGO_REGIAO_UF FROM KORVA_MAT.ESTADO WHERE UF = :UF", {{"UF", ufNota}});
    // Several situations may fit a nature and region; MIN makes the choice repeatable. If none
    // fits, the result is null and the line keeps its situation for the user to fill in.
    const QVariant situacao = conexao().scalar(
        "SELECT MIN(CODIGO_SITUACAO_TRIBUTARIA) FROM KORVA_VEN.ITEM_GRUPO_ICMS WHERE CODIGO_NATUREZA_OPERACAO = :N\n"
        "   AND DESTINO = :D",
        {{"N", natureza}, {"D", regiao}});
    if (!situacao.isNull()) linha.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").setValue(situacao);
}

// --- Taxes -----------------------------------------------------------------------------------------------

void TF_NotaEntradaDetalhe::GerarTributacao(int notaAutomatica) {
    // Cattle notes (1) and service notes (0) are taxed by different package procedures; callers
    // derive the value from servico_. Only the keys are passed, so values still being edited must
    // have been stored before this call. The block ends with its own COMMIT.
    const QString rotina = notaAutomatica == 1
                               ? "KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_FATURAMENTO(:NOTA_ENTRADA, :CODIGO_EMPRESA, 1)"
                               : "KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIB_GADO_AVULSA(:NOTA_ENTRADA, :CODIGO_EMPRESA)";
    conexao().execute("BEGIN " + rotina + "; COMMIT; END;",
                      {{"NOTA_ENTRADA", MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()},
                       {"CODIGO_EMPRESA", MainTable->fieldByName("CODIGO_EMPRESA").value()}});
}

// Regenerates the ICMS/IPI lines and refreshes everything that depends on them. The steps build on
// each other: store the header, let the package calculate, reread the lines, refill the list of
// natures from the new lines, then check the chosen nature, which also updates the button states
// and the other taxes.
void TF_NotaEntradaDetalhe::B_ExecutaClick() {
    GravaIntermediaria();
    GerarTributacao(servico_ ? 0 : 1);
    reabre(*Q_Tributacao, MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
    preencheNaturezas();
    ComboNaturezaExit();
}

void TF_NotaEntradaDetalhe::preencheNaturezas() {
    // Clearing the combo also loses the typed text, so it is saved and put back. The nature the
    // user was working on stays selected even if no tax line uses it any more.
    const QString atual = ComboNatureza->currentText();
    ComboNatureza->clear();
    const db::ResultSet n = conexao().select(
        "SELECT DISTINCT CODIGO_NATUREZA_OPERACAO FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N\n"
        "   AND CODIGO_NATUREZA_OPERACAO IS NOT NULL ORDER BY 1",
        {{"N", MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()}});
    for (const auto& r : n.rows) ComboNatureza->addItem(QString::number(r.value(0).toDouble()));
    ComboNatureza->setEditText(atual);
}

// Has the database compute the other taxes for the note, then rereads them and the settlements
// before totalling, since both feed CalculaValores. A note without a positive total is skipped, as
// there is nothing to tax yet. The header is stored first because the procedure receives only the
// note's key.
void TF_NotaEntradaDetalhe::calcula_outras_tributacoes(double nota) {
    if (MainTable->fieldByName("VALOR_TOTAL").asFloat() <= 0) return;
    GravaIntermediaria();
    conexao().execute("BEGIN korva_mat.pkg_tributacao_entrada.calcula_outros_impostos(:NOTA); COMMIT; END;",
                      {{"NOTA", nota}});
    Q_Outra_Tributacao->close();
    Q_Outra_Tributacao->paramByName("SEQUENCIAL_NOTA_ENTRADA").setValue(nota);
    Q_Outra_Tributacao->open();
    reabre(*Q_Acerto, nota);
    CalculaValores();
}

// Only creates the lines in the database. Callers that want to show or total them have to reopen
// Q_Outra_Tributacao afterwards.
void TF_NotaEntradaDetalhe::GeraTributacaoRozu() {
    conexao().execute("BEGIN korva_mat.pkg_tributacao_entrada.gera_tributacao_uruguai(:NOTA); COMMIT; END;",
                      {{"NOTA", MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()}});
}

QString TF_NotaEntradaDetalhe::UFEmpresa(double empresa) {
    return conexao().scalar("SELECT UF FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E", {{"E", empresa}}).toString();
}

// The state of the farm's city comes first and the entity's own state is the fallback. A
// propriedade of 0 looks at all farms of the entity, and MAX then picks one state if they differ.
// An unknown entity gives an empty text, because an aggregate returns one row with null.
QString TF_NotaEntradaDetalhe::UFEntidade(double entidade, double propriedade) {
    return conexao()
        .scalar("SELECT NVL(MAX(C.UF), MAX(E.UF)) FROM KORVA_VEN.ENTIDADE E\n"
                "  LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL P ON P.ID_ENTIDADE = E.ID_ENTIDADE\n"
                "       AND (:P = 0 OR P.ID_PROPRIEDADE_RURAL = :P)\n"
                "  LEFT JOIN KORVA_FIN.CEP CE ON CE.CEP = P.CEP\n"
                "  LEFT JOIN KORVA_FIN.CIDADE C ON C.ID_CIDADE = NVL(CE.ID_CIDADE, CE.CODIGO_CIDADE)\n"
                " WHERE E.ID_ENTIDADE = :E",
                {{"E", entidade}, {"P", propriedade}})
        .toString();
}

// Returns false after showing the reason, and leaves it to the caller to abort. On success it also
// writes the nature's name to LabelNatureza, which the posting of a tax line reads.
bool TF_NotaEntradaDetalhe::ValidaNaturezaOperacao() {
    db::Query& m = *MainTable;
    const QString ufRancher = UFEntidade(m.fieldByName("ID_ENTIDADE").asFloat(), m.fieldByName("ID_PROPRIEDADE_RURAL").asFloat());
    const QString ufEmp = UFEmpresa(m.fieldByName("CODIGO_EMPRESA").asFloat());
    const double codigo = TextoParaValor(ComboNatureza->currentText(), 0);
    const db::ResultSet rs = conexao().select(
        "SELECT TIPO_NATUREZA, NOME FROM KORVA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = :C AND OPERACAO = 'E'",
        {{"C", codigo}});
    auto erro = [](const QString& t) {
        ui::showMessage(t, ui::MessageKind::Error);
        return false;
    };
    if (rs.rows.isEmpty()) return erro("Natureza de Operação inexistente !");
    const QString tipo = rs.rows[0].value(0).toString();
    // The type must fit the two states: SP to SP requires "DE", MT to SP requires "FE", and a
    // supplier in "EX" requires "EI". The last test excludes "EX" because that case has already
    // been decided. An empty supplier state differs from the company's and so asks for "FE".
    if (ufRancher == ufEmp && tipo != "DE")
        return erro("Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!");
    if (ufRancher == "EX" && tipo != "EI")
        return erro("Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !");
    if (ufRancher != ufEmp && tipo != "FE" && ufRancher != "EX")
        return erro("Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!");
    LabelNatureza->setText(rs.rows[0].value(1).toString());
    return true;
}

// Run when the combo is left and after each regeneration of taxes. An empty text becomes "0",
// which stands for no nature and is not validated; another invalid nature aborts.
void TF_NotaEntradaDetalhe::ComboNaturezaExit() {
    if (ComboNatureza->currentText().trimmed().isEmpty()) ComboNatureza->setEditText("0");
    if (ComboNatureza->currentText().trimmed() != "0" && !ValidaNaturezaOperacao()) throw ui::Abort();
    if (Q_Tributacao->isEmpty() || utiliza_nfe == 1) {
        B_ModificaTributacao->setEnabled(false);
        // Without lines there is nothing to modify. Adding one is allowed on a new note; on a
        // stored one it is allowed only if the settlement is open, the note is not locked and NF-e
        // is not in use. When lines exist and NF-e is off, only the Modify button is touched and
        // Insert keeps its state.
        if (MainTable->state() == db::DataSetState::Edit || utiliza_nfe == 1)
            B_IncluiTributacao->setEnabled(encerrado_ != 1 && !servico_impressa && utiliza_nfe != 1);
        else
            B_IncluiTributacao->setEnabled(true);
    } else {
        B_ModificaTributacao->setEnabled(true);
    }
    // The other taxes are calculated only once the note has both a product value and a total. This
    // is the step through which regenerating the ICMS/IPI lines also refreshes the other taxes and
    // the header totals.
    if (MainTable->fieldByName("TOTAL_PRODUTOS").asFloat() > 0 && MainTable->fieldByName("VALOR_TOTAL").asFloat() > 0)
        calcula_outras_tributacoes(MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").asFloat());
}

// Rereads the rows of the visible tab. The line and settlement queries of the other tabs are not
// touched, so their position is kept.
void TF_NotaEntradaDetalhe::AtualizaAba() {
    ui::TabSheet* p = PageControl1->activePage();
    const QVariant nota = MainTable ? MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value() : QVariant();
    if (p == TabSheet2) reabre(*Q_ItemNota, nota);
    if (p == TabSheet5) reabre(*Q_ItemEspecieNota, nota);
    if (p == TabSheet6) reabre(*Q_Acerto, nota);
    preencheNaturezas();
    if (p == TabTributacao) {
        // The combo is set to the nature of the current tax line before it is checked, so the page
        // opens on a nature the note really uses.
        if (Q_Tributacao->active() && !Q_Tributacao->isEmpty())
            ComboNatureza->setEditText(QString::number(Q_Tributacao->fieldByName("CODIGO_NATUREZA_OPERACAO").asFloat()));
        ComboNaturezaExit();
    }
    // Taxes of the integration are generated only while the list is empty, so opening the tab
    // again does not create them twice. The query is reread before totalling for the same reason
    // as behind the button.
    if (p == TabOutras && ativo(ValorConfiguracao("integracao_ROZU")) && Q_Outra_Tributacao->isEmpty()) {
        GeraTributacaoRozu();
        reabre(*Q_Outra_Tributacao, nota);
        CalculaValores();
    }
}

// The state of the supplier narrows the search to natures inside or outside the company's state;
// with an unknown state all incoming natures are listed. A cancelled search returns no value and
// leaves the combo unchanged; a chosen nature goes through the same check as a typed one.
void TF_NotaEntradaDetalhe::ConsultaNaturezaClick() {
    if (!B_ConsultaNatureza->isEnabled()) return;
    db::Query& m = *MainTable;
    const QString ufRancher =
        UFEntidade(m.fieldByName("ID_ENTIDADE").asFloat(), m.fieldByName("ID_PROPRIEDADE_RURAL").asFloat()).trimmed();
    QString sql = "SELECT NOME \"Nome\", CODIGO_NATUREZA_OPERACAO \"Código Natureza\" FROM KORVA_MAT.NATUREZA_OPERACAO\n"
                  " WHERE OPERACAO = 'E'";
    if (!ufRancher.isEmpty())
        sql += ufRancher != UFEmpresa(m.fieldByName("CODIGO_EMPRESA").asFloat()).trimmed() ? " AND TIPO_NATUREZA = 'FE'"
                                                                                          : " AND TIPO_NATUREZA = 'DE'";
    ComboNatureza->setFocus();
    TF_PesquisaGlobal5 dlg(this);
    const QVariant codigo = dlg.Open(sql, 2, 1, 3, pgWordSearch);
    if (!codigo.isValid() || codigo.isNull()) return;
    ComboNatureza->setEditText(QString::number(codigo.toDouble()));
    ComboNaturezaExit();
}

void TF_NotaEntradaDetalhe::ComandoTributacao(int comando) {
    // Each command tests its own button here, because the buttons are switched separately and the
    // menu and the double click reach this method without pressing them.
    if (comando == 0 && !B_IncluiTributacao->isEnabled()) return;
    if (comando == 1 && !B_ModificaTributacao->isEnabled()) return;
    if (comando == 2 && !B_ExcluiTributacao->isEnabled()) return;
    // When a line is added the remembered numbering stays as it was; modifying or deleting also
    // remembers the numbering just stored.
    GravaIntermediaria(comando != 0);
    auto d = std::make_unique<TF_NotaEntradaDetalheTributacao>(this);
    if (comando == 0) d->NovoRegistro(*Q_Tributacao);
    else if (comando == 1 && !Q_Tributacao->isEmpty()) {
        // After a change the whole tab is refreshed, as the line may have taken another nature;
        // after a deletion it is enough to update the buttons and the other taxes.
        d->AlteraRegistro(*Q_Tributacao);
        AtualizaAba();
    } else if (comando == 2 && !Q_Tributacao->isEmpty()) {
        d->ExcluiRegistro(*Q_Tributacao);
        ComboNaturezaExit();
    }
}

void TF_NotaEntradaDetalhe::ComandoOutra(int comando) {
    // Inclui gates the whole tab, and the other two buttons are tested as well because
    // Q_Outra_Tributacao's afterScroll switches them off for imported lines.
    GravaIntermediaria();
    if (B_IncluiOutra->isEnabled()) {
        auto d = std::make_unique<TF_NotaEntradaDetalheOutraTributacao>(this);
        if (comando == 0) d->NovoRegistro(*Q_Outra_Tributacao);
        else if (comando == 1 && B_ModificaOutra->isEnabled() && !Q_Outra_Tributacao->isEmpty())
            d->AlteraRegistro(*Q_Outra_Tributacao);
        else if (comando == 2 && B_ExcluiOutra->isEnabled() && !Q_Outra_Tributacao->isEmpty()) {
            int r = 0;
            d->ExcluiRegistro(*Q_Outra_Tributacao, true, r);
        }
    }
    // Reopened with the parameters it already has. The names joined in and TOTAL_IMPOSTOS are
    // computed by the SELECT, so they would be out of date after a line was added, changed or
    // removed.
    Q_Outra_Tributacao->close();
    Q_Outra_Tributacao->open();
}

// --- Payables --------------------------------------------------------------------------------------------

void TF_NotaEntradaDetalhe::abreVencimentos() {
    // Rereads the payables after each payable command and when the window opens, and derives from
    // them whether promissory notes can be printed and whether the entry date may change.
    Q_Titulo_Pagar->close();
    Q_Titulo_Pagar->paramByName("SEQUENCIAL_NOTA_ENTRADA").setValue(MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
    Q_Titulo_Pagar->paramByName("EMPRESA").setValue(MainTable->fieldByName("CODIGO_EMPRESA").value());
    Q_Titulo_Pagar->open();
    const bool tem = !Q_Titulo_Pagar->isEmpty();
    B_NotaPromissoria->setEnabled(tem);
    B_NotaPromissoriaRural->setEnabled(tem);
    verifica_qryTituloPagar();
}

void TF_NotaEntradaDetalhe::verifica_qryTituloPagar() {
    // The entry date serves as the issue date of payables created here, so it is frozen once the
    // note has one. A locked note is left alone, otherwise this would open a field that
    // travaJanela closed.
    if (!travada_) DBEditDataEntrada->setEnabled(Q_Titulo_Pagar->isEmpty());
}

void TF_NotaEntradaDetalhe::IncluiVencimentoClick() {
    // The header is stored first, so the new payable can refer to the note and the amounts
    // compared below are the current ones. A note without a value or an entry date stops here with
    // a warning.
    GravaIntermediaria();
    db::Query& m = *MainTable;
    const QVariant nota = m.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    const double total = m.fieldByName("VALOR_TOTAL").asFloat();
    if (total == 0) {
        ui::showMessage("É necessário informar o Valor da Nota!", ui::MessageKind::Warning);
        return;
    }
    if (m.fieldByName("DATA_ENTRADA").isNull()) {
        ui::showMessage("A Data Entrada a Nota não pode ser Nulo!", ui::MessageKind::Warning);
        return;
    }
    const double vinculado = conexao()
                                 .scalar("SELECT NVL(SUM(NVL(VALOR_PAGO, VALOR)), 0) FROM KORVA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                                         {{"N", nota}})
                                 .toDouble();
    // Advances are offered only while part of the note is not yet covered, and the dialog opens
    // only if the supplier has some. What the user links there is written to the database, so the
    // sums are read again below.
    if (total > vinculado) {
        auto d = std::make_unique<TF_NotaEntradaDetalheTituloAdiantamento>(this);
        d->abre(m.fieldByName("CGC_FORNECEDOR").value(), m.fieldByName("CODIGO_EMPRESA").value());
        if (!d->Q_Titulo_Adiantamento->isEmpty()) d->showModal();
    }
    // Payables that pay a tax line do not reduce what is owed to the supplier. For a note of 10000
    // with 4000 linked, 500 of it for taxes, the supplier's part is 3500 and 6500 remain. If the
    // note is covered, no new payable is opened.
    const double semImpostos =
        conexao()
            .scalar("SELECT NVL(SUM(NVL(V.VALOR_PAGO, V.VALOR)), 0) FROM KORVA_MAT.VENCIMENTOS_NOTA V, KORVA_FIN.TITULO_PAGAR T\n"
                    " WHERE V.SEQUENCIAL_NOTA_ENTRADA = :N AND T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR\n"
                    "   AND T.SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL",
                    {{"N", nota}})
            .toDouble();
    if (total <= semImpostos) return;
    const double restante = total - semImpostos;
    if (restante > 0) {
        // The payables window is created only for its query and detail dialog and is not shown
        // itself. The new row is prefilled from the note, so the user mainly confirms the due date
        // and the remaining amount.
        auto titulos = std::make_unique<TF_Titulo_Pagar>(this);
        titulos->Q_Empresa->open();
        db::Query& t = *titulos->Q_TituloPagar;
        t.paramByName("CHAVE").setValue(1);
        t.paramByName("EMPRESA").setValue(0);
        t.paramByName("USUARIO").setValue(UsuarioBanco());
        t.open();
        titulos->titulo = true;
        t.insert();
        t.fieldByName("SEQUENCIAL_NOTA_ENTRADA").setValue(nota);
        t.fieldByName("CODIGO_EMPRESA").setValue(m.fieldByName("CODIGO_EMPRESA").value());
        t.fieldByName("CODIGO_EMPRESA_LOCAL").setValue(m.fieldByName("CODIGO_EMPRESA").value());
        t.fieldByName("CODIGO_FORNECEDOR").setValue(m.fieldByName("CODIGO_FORNECEDOR").value());
        t.fieldByName("RAZAO_SOCIAL_FORNECEDOR").setValue(m.fieldByName("RAZAO_SOCIAL_FORNECEDOR").value());
        t.fieldByName("DATA_EMISSAO").setValue(m.fieldByName("DATA_ENTRADA").value());
        t.fieldByName("CODIGO_INDICE").setValue(1);
        t.fieldByName("ORIGEM").setValue("M");
        t.fieldByName("NUMERO_TITULO_BANCO").setValue(".");
        const QVariant complemento = conexao().scalar(
            "SELECT COMPLEMENTO_TITULO FROM KORVA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = :E",
            {{"E", m.fieldByName("CODIGO_EMPRESA").value()}});
        db::Params saida;
        saida.add("P_NOTA", nota);
        saida.add("P_COMPLEMENTO", complemento);
        saida.add("P_NUMERO_COMPLEMENTO", m.fieldByName("NUMERO_COMPLEMENTO").value());
        saida.add("P_NUMERO", QVariant());
        // The procedure hands the title number back through this parameter, so it must be marked
        // as output before the call.
        saida.byName("P_NUMERO").setDirection(db::ParamDirection::Output);
        conexao().execute("BEGIN KORVA_FIN.COMPLEMENTO_TITULO(:P_NOTA, :P_COMPLEMENTO, :P_NUMERO_COMPLEMENTO, :P_NUMERO); END;",
                          &saida);
        t.fieldByName("NUMERO_TITULO").setValue(saida.byName("P_NUMERO").value());
        t.fieldByName("VALOR").setValue(restante);
        TF_Titulo_Pagar_Detalhe* det = titulos->detalhe();
        det->AtivaOuDesativa = true;
        det->RG_Origem->setEnabled(false);
        // The detail dialog has to work on the row just inserted, so it is pointed at this query
        // before it is shown.
        det->MainTable = &t;
        det->showModal();
        // If the dialog was left without storing, the row is still in insert state and is dropped
        // here, before the window that owns the query is destroyed.
        if (t.state() != db::DataSetState::Browse) t.cancel();
    }
    abreVencimentos();
}

void TF_NotaEntradaDetalhe::ModificaVencimentoClick() {
    // Opens the selected payable in the payables window's own editor. The window exists only
    // during this call.
    if (Q_Titulo_Pagar->isEmpty()) return;
    auto titulos = std::make_unique<TF_Titulo_Pagar>(this);
    titulos->SQL_INICIAL_Filtro = titulos->Q_TituloPagar->sql().text();
    titulos->Q_Empresa->open();
    db::Query& t = *titulos->Q_TituloPagar;
    t.paramByName("CHAVE").setValue(Q_Titulo_Pagar->fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
    t.paramByName("EMPRESA").setValue(0);
    t.paramByName("USUARIO").setValue(UsuarioBanco());
    // The three state filters are all switched on, so the payable is found whether it is open,
    // settled or overdue.
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) t.paramByName(p).setValue("S");
    t.open();
    // The query also filters by the database user, so an empty result means that this user may not
    // see the payable.
    if (t.isEmpty()) {
        ui::showMessage("Usuário não possui direitos para alterar este vencimento !");
    } else {
        TF_Titulo_Pagar_Detalhe* det = titulos->detalhe();
        det->B_Novo->setEnabled(false);
        // Its menu's "&Novo" goes too, shortcut and all: a note's payable is changed here, never added.
        if (det->Novo1) {
            det->Novo1->setVisible(false);
            det->Novo1->setEnabled(false);
            det->Novo1->setShortCut(QKeyCombination());
        }
        det->RG_Origem->setEnabled(false);
        const QString s = MainTable->fieldByName("SITUACAO").asString();
        // A note in situation C, F or R is reported to the dialog as closed, so it can restrict
        // what may be changed.
        det->v_nota_entrada_fechado = s == "C" || s == "F" || s == "R";
        titulos->B_Altera->click();
    }
    abreVencimentos();
}

void TF_NotaEntradaDetalhe::ExcluiVencimentoClick() {
    if (Q_Titulo_Pagar->isEmpty()) return;
    const QString origem = Q_Titulo_Pagar->fieldByName("ORIGEM").asString();
    const QVariant titulo = Q_Titulo_Pagar->fieldByName("SEQUENCIAL_TITULO_PAGAR").value();
    // Origins other than A and T are payables that are really deleted, through the payables
    // dialog. A and T are only detached from the note and go on existing on their own.
    if (origem != "A" && origem != "T") {
        auto titulos = std::make_unique<TF_Titulo_Pagar>(this);
        titulos->Q_Empresa->open();
        db::Query& t = *titulos->Q_TituloPagar;
        t.paramByName("CHAVE").setValue(titulo);
        t.paramByName("EMPRESA").setValue(0);
        t.paramByName("USUARIO").setValue(UsuarioBanco());
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) t.paramByName(p).setValue("S");
        t.open();
        if (t.isEmpty())
            ui::showMessage("Usuário não possui direitos para excluir este vencimento !");
        else
            titulos->detalhe()->ExcluiRegistro(t);
    } else {
        // Both ways of belonging to a note are undone: the note key on the payable and the row in
        // VENCIMENTOS_NOTA. Leaving either one would keep the payable in the list, because
        // Q_Titulo_Pagar reads both.
        conexao().execute("UPDATE KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                          {{"T", titulo}});
        conexao().execute("DELETE FROM KORVA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND CODIGO_FORNECEDOR = :F\n"
                          "   AND SEQUENCIAL_TITULO_PAGAR = :T",
                          {{"N", MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()},
                           {"F", MainTable->fieldByName("CODIGO_FORNECEDOR").value()},
                           {"T", titulo}});
    }
    abreVencimentos();
}

// --- Settlement rows -------------------------------------------------------------------------------------

void TF_NotaEntradaDetalhe::ComandoAcerto(int comando) {
    // The settlement commands also require the note to be stored, and Inclui again stands for the
    // whole tab.
    GravaIntermediaria();
    if (B_IncluiAcerto->isEnabled()) {
        // The settlements are loaded here because FormShow does not open this query; it is opened
        // by its tab or by the tax calculation.
        reabre(*Q_Acerto, MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
        auto d = std::make_unique<TF_NotaEntradaAcerto>(this);
        if (comando == 0) {
            // Has to be set before the dialog opens, since the post happens inside it and
            // Q_AcertoAfterPost reads the flag to tell a new settlement from a changed one.
            novo_acerto = true;
            d->NovoRegistro(*Q_Acerto);
        } else if (comando == 1 && !Q_Acerto->isEmpty()) {
            novo_acerto = false;
            d->AlteraRegistro(*Q_Acerto);
        } else if (comando == 2 && !Q_Acerto->isEmpty()) {
            int r = 0;
            d->ExcluiRegistro(*Q_Acerto, true, r);
        }
    }
    reabre(*Q_Acerto, MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
}

// Stores the settlement row, links the advances and the Funrural amount of a new settlement to the
// note, and brings the note's recoverable ICMS up to date. The row is applied first because the
// links refer to its ID_ACERTO.
void TF_NotaEntradaDetalhe::Q_AcertoAfterPost() {
    db::Query& a = *Q_Acerto;
    db::Query& m = *MainTable;
    const QVariant nota = m.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    const QVariant ordem = a.fieldByName("ID_ORDEM_COMPRA_GADO").value();
    a.applyUpdates();
    a.commitUpdates();
    const db::ResultSet par = conexao().select(
        "SELECT EMPENHO_ADIANTAMENTO, EMPENHO_FUNRURAL FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E",
        {{"E", m.fieldByName("CODIGO_EMPRESA").value()}});
    auto vincula = [&](const QVariant& empenho, const QVariant& valor) {
        conexao().execute(
            "INSERT INTO KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA (ID_ADIANTAMENTO_NOTA_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,\n"
            " CODIGO_EMPENHO, VALOR, ID_ACERTO) VALUES (korva_pec.sq_adiantamento_nota_entrada.NEXTVAL, :N, :C, :V, :A)",
            {{"N", nota}, {"C", empenho}, {"V", valor}, {"A", a.fieldByName("ID_ACERTO").value()}});
    };
    // Only a new settlement creates links; changing an existing one would otherwise insert them a
    // second time.
    if (novo_acerto) {
        if (a.fieldByName("VALOR_ADIANTAMENTO").asFloat() > 0) {
            const db::ResultSet adi = conexao().select(
                "SELECT CODIGO_EMPENHO, VALOR FROM KORVA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O\n"
                " ORDER BY ID_ADIANTAMENTO_COMPRA_GADO",
                {{"O", ordem}});
            // Each advance of the purchase order gets its own link with its own Empenho and value:
            // advances of 3000 and 2000 give two links. If the order has none recorded, one link
            // carries the settlement's advance value under the Empenho from the cattle parameters.
            for (const auto& r : adi.rows) vincula(r.value(0), r.value(1));
            if (adi.rows.isEmpty())
                vincula(par.rows.isEmpty() ? QVariant() : par.rows[0].value(0), a.fieldByName("VALOR_ADIANTAMENTO").value());
        }
        if (a.fieldByName("VALOR_FUNRURAL").asFloat() > 0)
            vincula(par.rows.isEmpty() ? QVariant() : par.rows[0].value(1), a.fieldByName("VALOR_FUNRURAL").value());
    }
    // Recalculated for new and changed settlements alike, because the order, the farm and the
    // producer's note all enter the calculation and can be edited.
    const double icms = IcmsRecuperavelOrigem(nota.toDouble(), ordem.toDouble(), a.fieldByName("ID_PROPRIEDADE_RURAL").asFloat(),
                                              a.fieldByName("CODIGO_ENTIDADE").asFloat(),
                                              a.fieldByName("NOTA_FISCAL_PRODUTOR").asString());
    conexao().execute("UPDATE KORVA_MAT.NOTA_ENTRADA SET ICMS_REC_ORIGEM = :V WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                      {{"V", icms}, {"N", nota}});
}

void TF_NotaEntradaDetalhe::Q_AcertoBeforeDelete() {
    // Every advance link of the note goes, those the settlement's posting wrote without the settlement's key
    // included: the links left are made again as the note's settlements are.
    conexao().execute("DELETE FROM KORVA_PEC.ADIANTAMENTO_NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                      {{"N", MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()}});
}

// --- Promissory notes ------------------------------------------------------------------------------------

const report::Document* TF_NotaEntradaDetalhe::ultimoDocumento() const { return documento_.get(); }

void TF_NotaEntradaDetalhe::ImprimeNotaPromissoriaClick() {
    if (Q_Titulo_Pagar->isEmpty()) return;
    // The issuers offered are limited to the entity type with code 7. Its key is looked up by
    // code, since the key itself may differ between databases.
    const QVariant tipo = conexao().scalar("SELECT ID_TIPO_ENTIDADE FROM KORVA_VEN.TIPO_ENTIDADE WHERE CODIGO_TIPO_ENTIDADE = 7");
    const QVariant emitente = EscolheEmitenteNotaPromissoria(this, tipo);
    // Cancelling the choice ends here, and the document of the previous print stays available
    // through ultimoDocumento.
    if (!emitente.isValid() || emitente.isNull()) return;
    // The document is kept in a member so that ultimoDocumento can still return it after the
    // preview; the next print replaces it.
    documento_ = std::make_unique<report::Document>(
        NotaPromissoria(*Q_Titulo_Pagar, emitente, MainTable->fieldByName("CODIGO_EMPRESA").value()));
    PreviewDocumento(this, *documento_, "Nota Promissória");
}

void TF_NotaEntradaDetalhe::ImprimeNotaPromissoriaRuralClick() {
    if (Q_Titulo_Pagar->isEmpty()) return;
    // Cleared before the dialog, so the text of an earlier print is not carried over if nothing is
    // entered this time.
    compra_ref.clear();
    const QVariant nota = MainTable->fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    reabre(*Q_ItemNota, nota);
    QString quantidade;
    // A note with descriptive lines prints its total quantity followed by the unit of the first
    // line, for example "40 UN". A cattle note has none of those lines, so the head count is
    // summed from its species lines and printed as "40 Cabeça(s)".
    if (!Q_ItemNota->isEmpty()) {
        Q_ItemNota->first();
        quantidade = QString::number(Q_ItemNota->fieldByName("QUANTIDADE_TOTAL").asFloat()) + " " +
                     Q_ItemNota->fieldByName("CODIGO_UNIDADE_MEDIDA").asString();
    } else {
        quantidade = QString::number(
                         conexao()
                             .scalar("SELECT NVL(SUM(QUANTIDADE), 0) FROM KORVA_PEC.ITEM_ESPECIE_NOTA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                                     {{"N", nota}})
                             .toDouble()) +
                     " Cabeça(s)";
    }
    {
        // The dialog is closed and destroyed at the end of this block, before the document is
        // built from compra_ref.
        auto d = std::make_unique<TF_NotaEntradaDetalheCompraReferente>(this);
        d->showModal();
    }
    documento_ = std::make_unique<report::Document>(
        NotaPromissoriaRural(*Q_Titulo_Pagar, MainTable->fieldByName("CODIGO_EMPRESA").value(), compra_ref, quantidade));
    PreviewDocumento(this, *documento_, "Nota Promissória Rural");
}
