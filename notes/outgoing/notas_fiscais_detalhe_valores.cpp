// The "&Valores" tab of the outgoing note detail: the note's totals, its tax lines (generated from the items,
// or typed by hand where the company does not issue NF-e) with the IBS/CBS lines of the reform, its
// discounts, and the IBS/CBS totals summed from the items after an item editor closes.
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/korva.h"
#include "notes/outgoing/notas_fiscais.h"
#include "notes/outgoing/notas_fiscais_detalhe.h"
#include "notes/outgoing/notas_fiscais_tributacao_detalhe.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }

// The discount types and their texts.
const struct {
    const char* tipo;
    const char* texto;
} kTiposDesconto[] = {{"PR", "Promocional"}, {"ES", "Especial"}, {"CO", "Concedido"},
                      {"TR", "Troca"},       {"SF", "Suframa"},  {"IC", " ICMS Dispensado"}};

// The IBS and CBS lines of one kind of item: per rate, the items with a value above 0.
QString linhasReforma(const QString& tabela, const QString& filtro) {
    return QString("SELECT 2 AS INDICE, NULL, NULL, NULL, NULL, NULL, SUM(BASE_CALCULO_IBS_CBS), ALIQUOTA_IBS_UF,\n"
                   "       SUM(VALOR_IBS), NULL, 100, 'IBS', NULL, 'tributado'\n"
                   "  FROM %1 WHERE %2 AND NVL(VALOR_IBS, 0) > 0 AND :REFORMA = 1 GROUP BY ALIQUOTA_IBS_UF\n"
                   "UNION ALL\n"
                   "SELECT 2, NULL, NULL, NULL, NULL, NULL, SUM(BASE_CALCULO_IBS_CBS), ALIQUOTA_CBS,\n"
                   "       SUM(VALOR_CBS), NULL, 101, 'CBS', NULL, 'tributado'\n"
                   "  FROM %1 WHERE %2 AND NVL(VALOR_CBS, 0) > 0 AND :REFORMA = 1 GROUP BY ALIQUOTA_CBS\n")
        .arg(tabela, filtro);
}

}  // namespace

void TF_NotasFiscaisDetalhe::montaValores() {
    db::DataSource* ds = lista_.DS_MainTable;
    Q_Tributacao_Saida = new db::Query(db::defaultDatabase());
    Q_Tributacao_Saida->objectName = "Q_Tributacao_Saida";
    Q_Tributacao_Saida->cachedUpdates = true;
    Q_Tributacao_Saida->keyFields = "SEQUENCIAL_TRIBUTACAO_SAIDA";
    Q_Tributacao_Saida->setSql(
        "SELECT * FROM ( /*PRG #6753*/\n"
        "SELECT 1 AS INDICE, T.SEQUENCIAL_TRIBUTACAO_SAIDA, T.SEQUENCIAL_NOTA_SAIDA, T.ALIQUOTA_ICMS_CORRESP,\n"
        "       T.CODIGO_TIPO_IMPOSTO, T.CODIGO_NATUREZA_OPERACAO, T.BASE_CALCULO, T.ALIQUOTA, T.IMPOSTO_DEBITADO,\n"
        "       T.OBSERVACOES, T.CODIGO_TIPO_TRIBUTACAO, TI.DESCRICAO AS DESCRICAO_TIPO_IMPOSTO, NT.NOME,\n"
        "       DECODE(T.CODIGO_TIPO_TRIBUTACAO, 1, 'Tributado', 2, 'Isentas', 3, 'Outras', 4, 'Diferença', 5,\n"
        "              'Substituição') AS TIPO_TRIBUTACAO\n"
        "  FROM KORVA_FIS.TRIBUTACAO_SAIDA T\n"
        "  JOIN KORVA_FIS.TIPO_IMPOSTO TI ON TI.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO\n"
        "  JOIN KORVA_MAT.NATUREZA_OPERACAO NT ON NT.CODIGO_NATUREZA_OPERACAO = T.CODIGO_NATUREZA_OPERACAO\n"
        " WHERE T.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
        "UNION ALL\n" +
        linhasReforma("KORVA_MAT.ITEM_NOTA_SERVICO", "SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA") + "UNION ALL\n" +
        linhasReforma("KORVA_VEN.ITEM_SAIDA_PRODUTO", "SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA") + "UNION ALL\n" +
        linhasReforma("KORVA_MAT.V_ITEM_NOTA_DEVOLUCAO", "SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA") +
        ") X ORDER BY INDICE, ALIQUOTA_ICMS_CORRESP, OBSERVACOES");
    Upd_Tributacao_Saida = new db::UpdateSql(db::defaultDatabase());
    Upd_Tributacao_Saida->insertSQL.setText(
        "INSERT INTO korva_fis.tributacao_saida (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA,\n"
        " CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO,\n"
        " OBSERVACOES, ALIQUOTA_ICMS_CORRESP, TIPO_IMPOSTO, VALOR_DEBITADO)\n"
        " VALUES (:SEQUENCIAL_TRIBUTACAO_SAIDA, :SEQUENCIAL_NOTA_SAIDA, :CODIGO_NATUREZA_OPERACAO, :CODIGO_TIPO_IMPOSTO,\n"
        " :CODIGO_TIPO_TRIBUTACAO, :BASE_CALCULO, :ALIQUOTA, :IMPOSTO_DEBITADO, :OBSERVACOES, :ALIQUOTA_ICMS_CORRESP,\n"
        " :CODIGO_TIPO_IMPOSTO, :IMPOSTO_DEBITADO)");
    Upd_Tributacao_Saida->modifySQL.setText(
        "UPDATE korva_fis.tributacao_saida SET CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO,\n"
        " CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO, TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO,\n"
        " VALOR_DEBITADO = :IMPOSTO_DEBITADO, CODIGO_TIPO_TRIBUTACAO = :CODIGO_TIPO_TRIBUTACAO,\n"
        " BASE_CALCULO = :BASE_CALCULO, ALIQUOTA = :ALIQUOTA, IMPOSTO_DEBITADO = :IMPOSTO_DEBITADO,\n"
        " OBSERVACOES = :OBSERVACOES, ALIQUOTA_ICMS_CORRESP = :ALIQUOTA_ICMS_CORRESP\n"
        " WHERE SEQUENCIAL_TRIBUTACAO_SAIDA = :OLD_SEQUENCIAL_TRIBUTACAO_SAIDA");
    Upd_Tributacao_Saida->deleteSQL.setText(
        "DELETE FROM korva_fis.tributacao_saida WHERE SEQUENCIAL_TRIBUTACAO_SAIDA = :OLD_SEQUENCIAL_TRIBUTACAO_SAIDA");
    Q_Tributacao_Saida->updateObject = Upd_Tributacao_Saida;
    DS_Tributacao_Saida = new db::DataSource(Q_Tributacao_Saida);
    registerDataSet(Q_Tributacao_Saida);
    Q_Tributacao_Saida->afterInsert = [this](db::Query&) { Q_Tributacao_SaidaAfterInsert(); };
    Q_Tributacao_Saida->beforePost = [this](db::Query&) { Q_Tributacao_SaidaBeforePost(); };
    Q_Tributacao_Saida->afterOpen = [this](db::Query& q) {
        for (const char* c : {"BASE_CALCULO", "IMPOSTO_DEBITADO"})
            if (db::Field* f = q.findField(c)) f->setDisplayFormat("0.00");
        if (db::Field* f = q.findField("ALIQUOTA")) f->setDisplayFormat("0.0000");
        habilitaTributacao();
    };
    Q_Tributacao_Saida->afterScroll = [this](db::Query&) { habilitaTributacao(); };

    Q_Desconto_Nota = new db::Query(db::defaultDatabase());
    Q_Desconto_Nota->objectName = "Q_Desconto_Nota";
    Q_Desconto_Nota->cachedUpdates = true;
    Q_Desconto_Nota->keyFields = "ID_NOTA_SAIDA_DESCONTO";
    QStringList casos;
    for (const auto& t : kTiposDesconto) casos << QString("'%1', '%2'").arg(t.tipo, QString::fromUtf8(t.texto));
    Q_Desconto_Nota->setSql("SELECT D.*, DECODE(D.TIPO, " + casos.join(", ") +
                            ") AS DESCRICAO_TIPO\n  FROM KORVA_MAT.NOTA_SAIDA_DESCONTO D\n"
                            " WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA ORDER BY D.ID_NOTA_SAIDA_DESCONTO");
    Upd_Desconto_Nota = new db::UpdateSql(db::defaultDatabase());
    Upd_Desconto_Nota->modifySQL.setText("UPDATE KORVA_MAT.NOTA_SAIDA_DESCONTO SET TIPO = :TIPO, VALOR = :VALOR,\n"
                                         " PERCENTUAL = :PERCENTUAL WHERE ID_NOTA_SAIDA_DESCONTO = :OLD_ID_NOTA_SAIDA_DESCONTO");
    Q_Desconto_Nota->updateObject = Upd_Desconto_Nota;
    DS_Desconto_Nota = new db::DataSource(Q_Desconto_Nota);
    registerDataSet(Q_Desconto_Nota);
    Q_Desconto_Nota->beforePost = [this](db::Query&) { Q_Desconto_NotaBeforePost(); };
    Q_Desconto_Nota->afterPost = [this](db::Query&) { Q_Desconto_NotaAfterPost(); };
    Q_Desconto_Nota->afterOpen = [](db::Query& q) {
        if (db::Field* f = q.findField("VALOR")) f->setDisplayFormat(",0.00");
        if (db::Field* f = q.findField("PERCENTUAL")) f->setDisplayFormat("0.00");
    };

    TabValores = PageControl1->addPage("TabValores", "&Valores");
    auto* v = new QVBoxLayout(TabValores);
    auto* totais = new ui::GroupBox(this, "GroupBoxTotais", "Totais Nota");
    auto* lt = new QHBoxLayout(totais);
    auto edit = [&](QBoxLayout* linha, const char* nome, const QString& rotulo, db::DataSource* fonte, const char* campo) {
        auto* e = ui::labelled(linha, rotulo, new ui::DBEdit(this, nome));
        e->bind(fonte, campo);
        return e;
    };
    DBEditTotalProdutos = edit(lt, "DBEditTotalProdutos", "Produtos", ds, "TOTAL_PRODUTOS");
    DBEditDescontos = edit(lt, "DBEditDescontos", "( - ) Descontos", DS_Totais, "TOTAL_DESCONTOS");
    DBEditDescontos->setEnabled(false);
    DBEditIPI = edit(lt, "DBEditIPI", "( + ) IPI", ds, "VALOR_IPI");
    DBEditIPI->setEnabled(false);
    pnlIBSCBS = new ui::Panel(this, "pnlIBSCBS");
    auto* li = new QHBoxLayout(pnlIBSCBS);
    li->setContentsMargins(0, 0, 0, 0);
    DBEditTotalIBS = edit(li, "DBEditTotalIBS", "( + ) IBS", ds, "VALOR_TOTAL_IBS");
    DBEditTotalCBS = edit(li, "DBEditTotalCBS", "( + ) CBS", ds, "VALOR_TOTAL_CBS");
    DBEditTotalIBS->setEnabled(false);
    DBEditTotalCBS->setEnabled(false);
    lt->addWidget(pnlIBSCBS);
    DBEditTotalNota = edit(lt, "DBEditTotalNota", "Total", ds, "VALOR_TOTAL");
    v->addWidget(totais);

    auto* abas = new ui::PageControl(this, "PageControlValores");
    v->addWidget(abas, 1);
    auto* tt = abas->addPage("TabTributacao", QString::fromUtf8("&Tributação de Impostos"));
    auto* ltt = new QVBoxLayout(tt);
    GridTributacao = new ui::DBGrid(this, "GridTributacao");
    GridTributacao->setDataSource(DS_Tributacao_Saida);
    const struct {
        const char *campo, *titulo;
    } colunas[] = {{"DESCRICAO_TIPO_IMPOSTO", "Imposto"}, {"TIPO_TRIBUTACAO", "Tributação"},
                   {"NOME", "Natureza Operação"},          {"BASE_CALCULO", "Base Cálculo"},
                   {"ALIQUOTA", "Alíquota"},               {"IMPOSTO_DEBITADO", "Valor"}};
    for (const auto& c : colunas) GridTributacao->addColumn(c.campo, QString::fromUtf8(c.titulo), 110);
    GridTributacao->setReadOnly(true);
    ltt->addWidget(GridTributacao, 1);
    auto* bt = ui::addRow(ltt);
    B_Adiciona_Tributacao = new ui::SpeedButton(this, "B_Adiciona_Tributacao", "A&diciona", "Adiciona registro ");
    B_Modifica_Tributacao = new ui::SpeedButton(this, "B_Modifica_Tributacao", "Modifica", "Modifica registro ");
    B_Exclui_Tributacao = new ui::SpeedButton(this, "B_Exclui_Tributacao", "E&xclui", "Exclui registro ");
    for (ui::SpeedButton* b : {B_Adiciona_Tributacao, B_Modifica_Tributacao, B_Exclui_Tributacao}) bt->addWidget(b);
    bt->addStretch();
    B_Adiciona_Tributacao->onClick = [this](QObject*) { B_Adiciona_TributacaoClick(); };
    B_Modifica_Tributacao->onClick = [this](QObject*) { B_Modifica_TributacaoClick(); };
    B_Exclui_Tributacao->onClick = [this](QObject*) { B_Exclui_TributacaoClick(); };
    GridTributacao->onDblClick = [this](QObject*) {
        if (B_Modifica_Tributacao->isEnabled()) B_Modifica_Tributacao->click();
    };

    auto* td = abas->addPage("TabDescontos", "&Descontos");
    auto* ltd = new QVBoxLayout(td);
    GridDescontos = new ui::DBGrid(this, "GridDescontos");
    GridDescontos->setDataSource(DS_Desconto_Nota);
    GridDescontos->addColumn("DESCRICAO_TIPO", "Tipo", 140);
    GridDescontos->addColumn("PERCENTUAL", "Percentual", 90);
    GridDescontos->addColumn("VALOR", "Valor", 90);
    ltd->addWidget(GridDescontos, 1);
    GridDescontos->onKeyPress = [this](QObject*, QChar& key) { GridDescontosKeyPress(key); };
    auto* bd = ui::addRow(ltd);
    B_Modifica_Desconto = new ui::SpeedButton(this, "B_Modifica_Desconto", "Modi&fica");
    bd->addWidget(B_Modifica_Desconto);
    bd->addStretch();
    B_Modifica_Desconto->onClick = [this](QObject*) { B_Modifica_DescontoClick(); };
    auto* menu = new ui::PopupMenu(this, "PopupMenuDescontos");
    menu->addItem("ModificaDesconto1", "Modifica")->onClick = [this](QObject*) { B_Modifica_Desconto->click(); };
    ui::setPopupMenu(GridDescontos, menu);
}

void TF_NotasFiscaisDetalhe::abreTributacao() {
    const QDate inicio = dataConfiguracao("INICIO_REFORMA_TRIBUTARIA");
    Q_Tributacao_Saida->close();
    Q_Tributacao_Saida->paramByName("SEQUENCIAL_NOTA_SAIDA").setValue(nota().fieldByName("SEQUENCIAL_NOTA_SAIDA").value());
    Q_Tributacao_Saida->paramByName("REFORMA").setAsInteger(inicio.isValid() && db::serverNow().date() >= inicio ? 1 : 0);
    Q_Tributacao_Saida->open();
}

// --- Tax lines -------------------------------------------------------------------------------------------

namespace {

// Moves the focus to the grid and, with the note row in edit, saves it and puts it back in edit.
void preparaTributacao(TF_NotasFiscaisDetalhe& d) {
    d.GridTributacao->setFocus();
    db::Query& n = d.nota();
    if (n.state() == db::DataSetState::Edit || n.state() == db::DataSetState::Insert) {
        d.TF_DetailGrid5::Grava();
        n.edit();
    }
}

TF_DetailGrid5& editorTributacao(TF_NotasFiscaisDetalhe& d) {
    if (!d.F_NotasFiscaisTributacaoDetalhe)
        throw std::runtime_error(QString::fromUtf8("O editor de tributação não está disponível neste módulo.").toStdString());
    return d.F_NotasFiscaisTributacaoDetalhe->janela();
}

}  // namespace

void TF_NotasFiscaisDetalhe::habilitaTributacao() {
    if (!B_Exclui_Tributacao) return;
    db::Query& q = *Q_Tributacao_Saida;
    const bool guardada = q.active() && !q.isEmpty() && !q.fieldByName("SEQUENCIAL_TRIBUTACAO_SAIDA").isNull();
    B_Adiciona_Tributacao->setEnabled(tributacaoManual_);
    for (ui::SpeedButton* b : {B_Modifica_Tributacao, B_Exclui_Tributacao}) b->setEnabled(tributacaoManual_ && guardada);
}

void TF_NotasFiscaisDetalhe::B_Adiciona_TributacaoClick() {
    preparaTributacao(*this);
    editorTributacao(*this).NovoRegistro(*Q_Tributacao_Saida);
}

void TF_NotasFiscaisDetalhe::B_Modifica_TributacaoClick() {
    preparaTributacao(*this);
    editorTributacao(*this).AlteraRegistro(*Q_Tributacao_Saida);
}

void TF_NotasFiscaisDetalhe::B_Exclui_TributacaoClick() {
    preparaTributacao(*this);
    int retorno = 0;
    editorTributacao(*this).ExcluiRegistro(*Q_Tributacao_Saida, true, retorno);
}

void TF_NotasFiscaisDetalhe::Q_Tributacao_SaidaAfterInsert() {
    db::Query& q = *Q_Tributacao_Saida;
    q.fieldByName("SEQUENCIAL_TRIBUTACAO_SAIDA").setValue(ProximoSequencial("korva_fis.sq_tributacao_saida"));
    q.fieldByName("SEQUENCIAL_NOTA_SAIDA").setValue(nota().fieldByName("SEQUENCIAL_NOTA_SAIDA").value());
    q.fieldByName("INDICE").setValue(1);
    q.fieldByName("CODIGO_TIPO_TRIBUTACAO").setValue(1);
    q.fieldByName("TIPO_TRIBUTACAO").setValue("Tributado");
    for (const char* c : {"BASE_CALCULO", "ALIQUOTA", "IMPOSTO_DEBITADO"}) q.fieldByName(c).setValue(0);
}

void TF_NotasFiscaisDetalhe::Q_Tributacao_SaidaBeforePost() {
    db::Query& q = *Q_Tributacao_Saida;
    static const char* textos[] = {"Tributado", "Isentas", "Outras", "Diferença"};
    const int codigo = int(q.fieldByName("CODIGO_TIPO_TRIBUTACAO").asInteger());
    if (codigo >= 1 && codigo <= 4) q.fieldByName("TIPO_TRIBUTACAO").setValue(QString::fromUtf8(textos[codigo - 1]));
    const int n = conexao()
                      .scalar("SELECT COUNT(*) FROM KORVA_FIS.TIPO_IMPOSTO T WHERE T.CODIGO_TIPO_IMPOSTO = :T AND " +
                                  condicaoImpostoSaidaDoPais(),
                              {{"EMPRESA", nota().fieldByName("CODIGO_EMPRESA").value()},
                               {"T", q.fieldByName("CODIGO_TIPO_IMPOSTO").value()}})
                      .toInt();
    if (n == 0) {
        ui::showMessage(QString::fromUtf8("Tipo imposto inválido !"), ui::MessageKind::Error);
        ui::silentAbort();
    }
}

// --- Discounts ----------------------------------------------------------------------------------------------

void TF_NotasFiscaisDetalhe::B_Modifica_DescontoClick() {
    if (nota().state() == db::DataSetState::Edit) salvaNotaEmEdicao();
    GridDescontos->setFocus();
    if (!Q_Desconto_Nota->isEmpty()) Q_Desconto_Nota->edit();
}

void TF_NotasFiscaisDetalhe::GridDescontosKeyPress(QChar& key) {
    const int coluna = GridDescontos->selectedIndex();
    if (coluna != GridDescontos->columnOfField("DESCRICAO_TIPO")) return;
    const struct {
        QChar tecla;
        const char* texto;
    } teclas[] = {{'C', "Concedido"}, {'E', "Especial"}, {'P', "Promocional"}, {'T', "Troca"}};
    const QChar k = key.toUpper();
    key = QChar();
    for (const auto& t : teclas) {
        if (k != t.tecla || Q_Desconto_Nota->isEmpty()) continue;
        if (Q_Desconto_Nota->state() == db::DataSetState::Browse) Q_Desconto_Nota->edit();
        Q_Desconto_Nota->fieldByName("DESCRICAO_TIPO").setValue(QString::fromUtf8(t.texto));
    }
}

void TF_NotasFiscaisDetalhe::Q_Desconto_NotaBeforePost() {
    db::Query& q = *Q_Desconto_Nota;
    db::Field& texto = q.fieldByName("DESCRICAO_TIPO");
    // A type whose text was not changed keeps its code; every text maps back to its own code.
    if (texto.oldValue() == texto.value() && !q.fieldByName("TIPO").isNull()) return;
    QString tipo = "TR";
    for (const auto& t : kTiposDesconto)
        if (texto.asString() == QString::fromUtf8(t.texto)) tipo = t.tipo;
    q.fieldByName("TIPO").setValue(tipo);
}

void TF_NotasFiscaisDetalhe::Q_Desconto_NotaAfterPost() {
    Q_Desconto_Nota->applyUpdates();
    Q_Desconto_Nota->commitUpdates();
}

// --- IBS/CBS totals -----------------------------------------------------------------------------------

void TF_NotasFiscaisDetalhe::AtualizaTotaisIBSCBS() {
    db::Query& n = nota();
    static const QStringList somas = {"VALOR_IBS",
                                      "VALOR_CBS",
                                      "BASE_CALCULO_IBS_CBS",
                                      "VALOR_DIFERIMENTO_IBS_UF",
                                      "VALOR_IBS_UF_DEVOLVIDO",
                                      "VALOR_IBS_UF",
                                      "VALOR_DIFERIMENTO_IBS_MUN",
                                      "VALOR_IBS_MUN_DEVOLVIDO",
                                      "VALOR_IBS_MUN",
                                      "VALOR_DIFERIMENTO_CBS",
                                      "VALOR_CBS_DEVOLVIDO"};
    QStringList colunas, soma;
    for (const QString& c : somas) {
        colunas << c;
        soma << "NVL(SUM(" + c + "), 0)";
    }
    const QString lista = colunas.join(", ");
    const db::ResultSet rs = conexao().select(
        "SELECT " + soma.join(", ") + " FROM (\n" + "SELECT " + lista +
            " FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :N\n"
            "UNION ALL SELECT " + lista + " FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = :N\n"
            "UNION ALL SELECT " + lista + " FROM KORVA_MAT.V_ITEM_NOTA_DEVOLUCAO WHERE ID_NOTA_DEVOLUCAO = :D)",
        {{"N", n.fieldByName("SEQUENCIAL_NOTA_SAIDA").value()}, {"D", n.fieldByName("ID_NOTA_DEVOLUCAO").value()}});
    const QVector<QVariant>& s = rs.rows[0];
    auto v = [&](const QString& c) { return s.value(int(somas.indexOf(c))).toDouble(); };
    if (n.state() == db::DataSetState::Browse) n.edit();
    n.fieldByName("VALOR_TOTAL_IBS").setValue(v("VALOR_IBS"));
    n.fieldByName("VALOR_TOTAL_CBS").setValue(v("VALOR_CBS"));
    const QDate vigor = dataConfiguracao("INICIO_VIGOR_REF_TRIBUTARIA");
    const bool emVigor = vigor.isValid() && db::serverNow() >= vigor.startOfDay();
    double total = n.fieldByName("TOTAL_PRODUTOS").asFloat() + n.fieldByName("VALOR_IPI").asFloat();
    if (emVigor) total += v("VALOR_IBS") + v("VALOR_CBS");
    n.fieldByName("VALOR_TOTAL").setValue(total);
    totalCalculado_ = total;
    for (const char* c : {"BASE_CALCULO_IBS_CBS", "VALOR_DIFERIMENTO_IBS_UF", "VALOR_IBS_UF_DEVOLVIDO",
                          "VALOR_DIFERIMENTO_IBS_MUN", "VALOR_IBS_MUN_DEVOLVIDO", "VALOR_DIFERIMENTO_CBS",
                          "VALOR_CBS_DEVOLVIDO"})
        n.fieldByName(c).setValue(v(c));
    n.fieldByName("VALOR_TOTAL_IBS_UF").setValue(v("VALOR_IBS_UF"));
    n.fieldByName("VALOR_TOTAL_IBS_MUN").setValue(v("VALOR_IBS_MUN"));
    for (const char* c : {"VALOR_TOTAL_PRESUMIDO_IBS", "VALOR_TOTAL_PRESUMIDO_IBS_SUS", "VALOR_TOTAL_PRESUMIDO_CBS",
                          "VALOR_TOTAL_PRESUMIDO_CBS_SUS"})
        n.fieldByName(c).setValue(0);
    salvaNotaEmEdicao();
}
