// "Títulos Liquidados" of the write-off window: the write-offs of a period and what each settled; cancelling
// a write-off, taking one title out of a bank movement, changing a write-off row's ledger accounts, and the
// promissory notes of a conversion.
#include "finance/receivables/recebimento_titulo.h"
#include "finance/receivables/recebimento_titulo_banco_detalhe.h"
#include "framework/korva.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/layout.h"
#include "platform/ui/menu.h"
#include "platform/ui/prompter.h"

namespace {

// The statements run here go through the default database, the same one on which b_cancelarClick
// and SpeedButton2Click start, commit and roll back, so the deletes and the follow-up updates fall
// inside that transaction.
db::Connection& conexao() { return db::defaultDatabase()->connection(); }

// Every branch keeps titles of the company (0: any) and local company, and types the user may use. In return
// mode the local company is the current open title's, and with none left open (all settled) 0 matches every
// local company, as the return's open-titles list does.
const char* const kCondicaoTitulo =
    "   AND TRUNC(T.CODIGO_EMPRESA) = DECODE(:EMPRESA, 0, TRUNC(T.CODIGO_EMPRESA), :EMPRESA)\n"
    "   AND (:LOCAL = 0 OR T.CODIGO_EMPRESA_LOCAL = :LOCAL)\n"
    "   AND TB.RECEBER = 1 AND KORVA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(TB.CODIGO_TIPO_BAIXA) = 1\n";

// One row per write-off, from four branches: direct, bank movement, cheque and conversion. The
// zeros in the key columns tell them apart later: a direct row fills TITULO and
// SEQUENCIAL_RECEBIMENTO_FATURA, a bank row MOVIMENTO_BANCARIO, a cheque row CHEQUE_PRE, and a
// conversion row puts its own number in SEQUENCIAL_RECEBIMENTO_FATURA with TITULO at 0. linhaBaixa
// depends on this pattern, so a new branch needs a pattern of its own.
QString sqlBaixa() {
    // The shared condition is pasted into the four branches, so each must use the alias T for the
    // title and TB for the write-off type. TRUNC lets a title of company 3.2 match the chosen
    // company 3.
    const QString c = kCondicaoTitulo;
    // The first branch names the columns; the others match them by position, so a column added or
    // moved must change in all four. DISTINCT folds a movement that settled several titles of one
    // type into one row. Type 'V' is excluded from the first branch and required in the last, so a
    // conversion shows once and not also as direct write-offs. The totals are computed after the
    // outer type filter and repeat on every row.
    return "SELECT V.*,\n       SUM( V.VALOR ) OVER() VALOR_TOTAL,\n       COUNT( 1 )     OVER() QUANTIDADE_TOTAL\n"
           "  FROM (\n"
           "SELECT DISTINCT F.DATA DATA, 'T I T' ESPECIE, T.NUMERO_TITULO DOCUMENTO, F.VALOR_LIQUIDO VALOR,\n"
           "       F.SEQUENCIAL_RECEBIMENTO_FATURA, T.SEQUENCIAL_TITULO_RECEBER TITULO, 0 MOVIMENTO_BANCARIO, 0 CHEQUE_PRE,\n"
           "       TB.DESCRICAO DESCRICAO_HISTORICO, F.CODIGO_TIPO_BAIXA\n"
           "  FROM KORVA_FIN.RECEBIMENTO_FATURA F, KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.TIPO_BAIXA TB\n"
           " WHERE T.SEQUENCIAL_TITULO_RECEBER = F.SEQUENCIAL_TITULO_RECEBER AND TB.CODIGO_TIPO_BAIXA = F.CODIGO_TIPO_BAIXA\n"
           "   AND TB.TIPO <> 'V' AND F.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL\n" + c +
           "UNION\n"
           "SELECT DISTINCT TRUNC(M.DATA), M.CODIGO_ESPECIE_MOVIMENTO, M.DOCUMENTO, M.VALOR, 0, 0, M.SEQUENCIAL_MOVIMENTO_BANCARIO, 0,\n"
           "       H.DESCRICAO, R.CODIGO_TIPO_BAIXA\n"
           "  FROM KORVA_FIN.RECEBIMENTO_TITULO R\n"
           "  JOIN KORVA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = R.SEQUENCIAL_MOVIMENTO_BANCARIO\n"
           "  JOIN KORVA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
           "  JOIN KORVA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA\n"
           "  LEFT JOIN KORVA_FIN.HISTORICO_BANCARIO H ON H.CODIGO_HISTORICO_BANCARIO = M.CODIGO_HISTORICO\n"
           " WHERE R.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL\n"
           "   AND (T.VALOR_RECEBIDO <> 0 OR T.VALOR_RECEBIDO IS NOT NULL)\n" + c +
           "UNION\n"
           "SELECT DISTINCT TRUNC(H.DATA), 'P R E', TO_CHAR(H.NUMERO_CHEQUE), H.VALOR, 0, 0, 0, H.SEQUENCIAL_CHEQUE_PRE,\n"
           "       TB.DESCRICAO, R.CODIGO_TIPO_BAIXA\n"
           "  FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE R\n"
           "  JOIN KORVA_FIN.LINK_RECEBIMENTO_CHEQUE L ON L.ID_RECEBIMENTO_TITULO_CHEQUE = R.ID_RECEBIMENTO_TITULO_CHEQUE\n"
           "  JOIN KORVA_FIN.CHEQUE_PRE H ON H.SEQUENCIAL_CHEQUE_PRE = L.SEQUENCIAL_CHEQUE_PRE\n"
           "  JOIN KORVA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
           "  JOIN KORVA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA\n"
           " WHERE R.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL\n"
           "   AND (T.VALOR_RECEBIDO <> 0 OR T.VALOR_RECEBIDO IS NOT NULL)\n" + c +
           "UNION\n"
           "SELECT DISTINCT C.DATA, 'CONV.', TO_CHAR(C.SEQUENCIAL_CONVERSAO),\n"
           "       (SELECT SUM(D.VALOR) FROM KORVA_FIN.TITULO_RECEBER D WHERE D.SEQUENCIAL_TITULO_RECEBER IN\n"
           "         (SELECT X.SEQUENCIAL_TITULO_DESTINO FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER X\n"
           "           WHERE X.SEQUENCIAL_CONVERSAO = C.SEQUENCIAL_CONVERSAO)),\n"
           "       C.SEQUENCIAL_CONVERSAO, 0, 0, 0, 'CONVERSÃO DE TÍTULOS', F.CODIGO_TIPO_BAIXA\n"
           "  FROM KORVA_FIN.CONVERSAO_TITULO_RECEBER C\n"
           "  JOIN KORVA_FIN.ITEM_CONVERSAO_RECEBER I ON I.SEQUENCIAL_CONVERSAO = C.SEQUENCIAL_CONVERSAO\n"
           "  JOIN KORVA_FIN.RECEBIMENTO_FATURA F ON F.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_ORIGEM\n"
           "  JOIN KORVA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_ORIGEM\n"
           "  JOIN KORVA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = F.CODIGO_TIPO_BAIXA AND TB.TIPO = 'V'\n"
           " WHERE C.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL\n" + c +
           ") V\nWHERE CODIGO_TIPO_BAIXA = DECODE(:TIPO_BAIXA,0,CODIGO_TIPO_BAIXA,:TIPO_BAIXA)\nORDER BY DATA";
}

// The titles one write-off settled, from its rows in `tabela` (the alias R), with the row's key column.
QString sqlDetalhe(const QString& tabela, const QString& chave, const QString& condicao) {
    // The pieces are pasted in as text, so they must be SQL literals of this code and never user
    // input. NVL keeps one empty part from emptying the sum: null plus 5.00 gives 5.00. The left
    // join keeps titles that have no kind. The key column is there for b_modificaClick, which
    // reads it back to find the row to change.
    return "SELECT E.CODIGO_ESPECIE, T.NUMERO_TITULO, T.SEQUENCIAL_TITULO_RECEBER, T.CODIGO_CLIENTE,\n"
           "       SUBSTR(KORVA_FIN.DESCRICAO_TITULO_RECEBER(T.SEQUENCIAL_TITULO_RECEBER),0,40) DESCRICAO,\n"
           "       R.VALOR_BRUTO, NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0) ACRESCIMOS,\n"
           "       NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0) DESCONTOS, R.VALOR_LIQUIDO, R." + chave + "\n"
           "  FROM " + tabela + " R\n"
           "  JOIN KORVA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
           "  LEFT JOIN KORVA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
           " WHERE " + condicao + "\n ORDER BY E.CODIGO_ESPECIE, T.NUMERO_TITULO";
}

// A missing column and a null both read as 0, which linhaBaixa takes as "this key does not apply".
// Keys travel as doubles too, which hold whole numbers exactly up to 2^53.
double num(db::Query& q, const char* campo) {
    const db::Field* f = q.findField(campo);
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

}  // namespace

// Builds the tab from top to bottom: filter row, write-off grid, totals with their buttons, and
// the grid of settled titles. No query is opened here; the type list opens on the first visit to
// the tab and Q_Baixa when the search runs.
void TF_Recebimento_Titulo::MontaLiquidados() {
    auto* corpoTab = new QVBoxLayout(TabLiquidados);
    QHBoxLayout* l = ui::addRow(corpoTab);
    MovrenDateTimeEdit1 = ui::labelled(l, QString::fromUtf8("Período"), new ui::DateEdit(this, "MovrenDateTimeEdit1"));
    MovrenDateTimeEdit2 = new ui::DateEdit(this, "MovrenDateTimeEdit2");
    l->addWidget(MovrenDateTimeEdit2);
    Q_Tipo_Baixa = new db::Query();
    // The added row with code 0 is the "no filter" choice: the DECODE on :TIPO_BAIXA in sqlBaixa
    // compares the type with itself when it gets 0. Types the user may not use are left out, as
    // they are in the results.
    Q_Tipo_Baixa->setSql(
        "SELECT 0 codigo_tipo_baixa, '<Todos>' descricao FROM DUAL\nUNION ALL\n"
        "SELECT codigo_tipo_baixa, descricao FROM korva_fin.tipo_baixa\n"
        " WHERE Tipo in ('C', 'B', 'N', 'D', 'F', 'V' ) AND RECEBER = 1\n"
        "   AND korva_fin.pkg_tipo_baixa.permissao_usuario(codigo_tipo_baixa) = 1\nORDER BY 1");
    DS_Tipo_Baixa = new db::DataSource(Q_Tipo_Baixa);
    DBLookupComboBox2 = ui::labelled(l, "Tipo Baixa", new ui::DBLookupComboBox(this, "DBLookupComboBox2"), 1);
    DBLookupComboBox2->setListSource(DS_Tipo_Baixa, "CODIGO_TIPO_BAIXA", "DESCRICAO");
    SpeedButton1 = new ui::SpeedButton(this, "SpeedButton1", "", "Executa Consulta");
    l->addWidget(SpeedButton1);
    b_cancelar = new ui::SpeedButton(this, "b_cancelar", "C&ancelar");
    l->addWidget(b_cancelar);
    B_Imprime = new ui::SpeedButton(this, "B_Imprime", "Im&prime", "Imprime os titulos");
    l->addWidget(B_Imprime);

    Q_Baixa = new db::Query();
    Q_Baixa->objectName = "Q_Baixa";
    // The text is set once; later searches change the parameters alone.
    Q_Baixa->setSql(sqlBaixa());
    DSQ_Baixa = new db::DataSource(Q_Baixa);
    DBGrid1 = new ui::DBGrid(TabLiquidados, "DBGrid1");
    DBGrid1->setDataSource(DSQ_Baixa);
    DBGrid1->setReadOnly(true);
    DBGrid1->addColumn("DATA", "Data");
    DBGrid1->addColumn("CODIGO_TIPO_BAIXA", "Tipo");
    DBGrid1->addColumn("ESPECIE", "Esp.");
    DBGrid1->addColumn("DOCUMENTO", "Documento", 100);
    DBGrid1->addColumn("DESCRICAO_HISTORICO", QString::fromUtf8("Histórico"), 200);
    DBGrid1->addColumn("VALOR", "Valor", 90);
    corpoTab->addWidget(DBGrid1, 1);
    l = ui::addRow(corpoTab);
    DBText4 = ui::labelled(l, "Quantidade", new ui::Label(this, "DBText4"));
    DBText3 = ui::labelled(l, "Valor Total", new ui::Label(this, "DBText3"));
    SpeedButton2 = new ui::SpeedButton(this, "SpeedButton2", "Ca&ncelar");
    l->addWidget(SpeedButton2);
    b_modifica = new ui::SpeedButton(this, "b_modifica", "&Modifica");
    l->addWidget(b_modifica);

    // Creates one detail query with its data source, handing the source back through the reference
    // so that the member pointer is filled. The number formats are applied at each opening, and a
    // column that is not found is skipped.
    const auto detalhe = [](const QString& sql, db::DataSource*& ds) {
        auto* q = new db::Query();
        q->setSql(sql);
        q->afterOpen = [](db::Query& d) {
            for (const char* c : {"VALOR_BRUTO", "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO"})
                if (db::Field* f = d.findField(c)) f->setDisplayFormat(",0.00");
        };
        ds = new db::DataSource(q);
        return q;
    };
    // The four detail queries share the column list of sqlDetalhe, which is what lets DBGrid2
    // switch between them without rebuilding its columns. They differ in table, key column and the
    // parameter that MoveBaixa fills.
    Q_Recebimento_Fatura = detalhe(sqlDetalhe("KORVA_FIN.RECEBIMENTO_FATURA", "SEQUENCIAL_RECEBIMENTO_FATURA",
                                              "R.SEQUENCIAL_RECEBIMENTO_FATURA = :SEQUENCIAL_RECEBIMENTO_FATURA"),
                                   DS_Recebimento_Fatura);
    Q_Recebimento = detalhe(sqlDetalhe("KORVA_FIN.RECEBIMENTO_TITULO", "SEQUENCIAL_MOVIMENTO_BANCARIO",
                                       "R.SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO_BANCARIO"),
                            DS_Recebimento);
    // A cheque is tied to its write-off rows through the link table, so one cheque can list
    // several titles.
    Q_Recebimento_Titulo_Cheque =
        detalhe(sqlDetalhe("KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE", "ID_RECEBIMENTO_TITULO_CHEQUE",
                           "R.ID_RECEBIMENTO_TITULO_CHEQUE IN (SELECT L.ID_RECEBIMENTO_TITULO_CHEQUE\n"
                           "   FROM KORVA_FIN.LINK_RECEBIMENTO_CHEQUE L WHERE L.SEQUENCIAL_CHEQUE_PRE = :CHEQUE_PRE)"),
                DS_Recebimento_Titulo_Cheque);
    // Lists the origin titles of the conversion. The condition on type 'V' keeps out other
    // receipts of the same titles, for example a partial payment made before the conversion.
    Q_Recebimento_Conversao =
        detalhe(sqlDetalhe("KORVA_FIN.RECEBIMENTO_FATURA", "SEQUENCIAL_RECEBIMENTO_FATURA",
                           "R.SEQUENCIAL_TITULO_RECEBER IN (SELECT I.SEQUENCIAL_TITULO_ORIGEM\n"
                           "   FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER I WHERE I.SEQUENCIAL_CONVERSAO = :SEQUENCIAL_CONVERSAO)\n"
                           "   AND R.CODIGO_TIPO_BAIXA IN (SELECT CODIGO_TIPO_BAIXA FROM KORVA_FIN.TIPO_BAIXA WHERE TIPO = 'V')"),
                DS_Recebimento_Conversao);
    DBGrid2 = new ui::DBGrid(TabLiquidados, "DBGrid2");
    DBGrid2->setReadOnly(true);
    // This is just the starting source; MoveBaixa points the grid at the query that fits the
    // selected write-off.
    DBGrid2->setDataSource(DS_Recebimento_Fatura);
    DBGrid2->addColumn("CODIGO_ESPECIE", QString::fromUtf8("Espécie"));
    DBGrid2->addColumn("NUMERO_TITULO", QString::fromUtf8("Título"), 90);
    DBGrid2->addColumn("CODIGO_CLIENTE", "Cliente");
    DBGrid2->addColumn("DESCRICAO", "Sacado", 200);
    DBGrid2->addColumn("VALOR_BRUTO", "Bruto", 90);
    DBGrid2->addColumn(QString::fromUtf8("ACRESCIMOS"), QString::fromUtf8("Acrésc."), 80);
    DBGrid2->addColumn("DESCONTOS", "Desc.", 80);
    DBGrid2->column(DBGrid2->addColumn("VALOR_LIQUIDO", QString::fromUtf8("Líquido"), 90)).color = QColor(0xFF, 0xFF, 0xE1);
    auto* menu = new ui::PopupMenu(this, "PopupMenu_Liquidados");
    // The shortcut reaches the search without the button, so it checks that the button has not
    // been hidden.
    menu->addItem("ExecutaConsulta2", "Executa Consulta", ui::textToShortCut("F9"))->onClick = [this](QObject*) {
        if (!SpeedButton1->isHidden()) SpeedButton1Click();
    };
    menu->addItem("Sair2", "&Sair", ui::textToShortCut("Esc"))->onClick = [this](QObject*) { closeForm(); };
    ui::setPopupMenu(TabLiquidados, menu);
    corpoTab->addWidget(DBGrid2, 1);

    // The formats must be set before AposAbrirBaixa, which copies the formatted text of
    // VALOR_TOTAL into the total label.
    Q_Baixa->afterOpen = [this](db::Query& q) {
        for (const char* c : {"VALOR", "VALOR_TOTAL"})
            if (db::Field* f = q.findField(c)) f->setDisplayFormat("##,###,##0.00");
        AposAbrirBaixa();
    };
    // Moving in the upper grid reloads the lower one, so the details follow the selected
    // write-off.
    Q_Baixa->afterScroll = [this](db::Query&) { MoveBaixa(); };
    SpeedButton1->onClick = [this](QObject*) { SpeedButton1Click(); };
    b_cancelar->onClick = [this](QObject*) { b_cancelarClick(); };
    SpeedButton2->onClick = [this](QObject*) { SpeedButton2Click(); };
    b_modifica->onClick = [this](QObject*) { b_modificaClick(); };
    B_Imprime->onClick = [this](QObject*) { B_ImprimeClick(); };
    // A double click bypasses the button, so it repeats the button's conditions; on a conversion,
    // where the button is disabled, it does nothing.
    DBGrid2->onDblClick = [this](QObject*) {
        if (b_modifica->isEnabled() && b_modifica->isVisible()) b_modificaClick();
    };
    PageControl1->onChange = [this](QObject*) { PageControl1Change(); };
    // Nothing can be cancelled or changed until a search returns rows; AposAbrirBaixa and
    // MoveBaixa then set these buttons.
    b_cancelar->setEnabled(false);
    b_modifica->setEnabled(false);
    SpeedButton2->setEnabled(false);
}

// Runs on each change of tab. b_detalhes serves the open titles, so it is disabled on leaving that
// tab and enabled on return if the list there has rows.
void TF_Recebimento_Titulo::PageControl1Change() {
    if (PageControl1->activePage() == TabPendentes) {
        if (Q_Titulo_Aberto->active() && !Q_Titulo_Aberto->isEmpty()) b_detalhes->setEnabled(true);
        return;
    }
    b_detalhes->setEnabled(false);
    // The period of the open-titles filter is taken over while the final date here is empty, so a
    // complete period typed by the user is not overwritten on a later visit.
    if (MovrenDateTimeEdit2->isEmpty() && criterio() == 3) {
        MovrenDateTimeEdit1->setDate(DateEdit1->date());
        MovrenDateTimeEdit2->setDate(DateEdit2->date());
    }
    // The type list is loaded on the first visit and starts at 0, all types. Later visits keep the
    // user's choice.
    if (!Q_Tipo_Baixa->active()) {
        Q_Tipo_Baixa->open();
        DBLookupComboBox2->setKeyValue(0);
    }
    // Runs once, on a visit with no period at all. The null bounds match no row, so the grid opens
    // empty and the count shows 0. With a period filled in, the search waits for the user.
    if (!baixaAberta_ && MovrenDateTimeEdit1->isEmpty() && MovrenDateTimeEdit2->isEmpty()) SpeedButton1Click();
}

void TF_Recebimento_Titulo::SpeedButton1Click() {
    // Set before the query opens, so that PageControl1Change does not start a search by itself
    // again.
    baixaAberta_ = true;
    Q_Baixa->close();
    const QDate ini = MovrenDateTimeEdit1->date(), fim = MovrenDateTimeEdit2->date();
    // An empty date goes in as null, and BETWEEN with a null bound selects nothing. Both dates are
    // therefore needed to get rows.
    Q_Baixa->paramByName("DATA_INICIAL").setValue(ini.isValid() ? QVariant(QDateTime(ini, QTime(0, 0))) : QVariant());
    // The end of the day is used so that the last date counts in full: a write-off on the 31st at
    // 15:30 is found when the period ends on the 31st.
    Q_Baixa->paramByName("DATA_FINAL").setValue(fim.isValid() ? QVariant(QDateTime(fim, QTime(23, 59, 59))) : QVariant());
    // With nothing selected, keyValue converts to 0, which the query reads as any company; the
    // same holds for the write-off type below.
    Q_Baixa->paramByName("EMPRESA").setValue(DBLookupComboBox3->keyValue().toInt());
    Q_Baixa->paramByName("LOCAL").setValue(empresaLocal());
    Q_Baixa->paramByName("TIPO_BAIXA").setValue(DBLookupComboBox2->keyValue().toInt());
    Q_Baixa->open();
}

void TF_Recebimento_Titulo::AposAbrirBaixa() {
    const bool linhas = !Q_Baixa->isEmpty();
    // Count and total are repeated on every row, so the current row is enough. With no rows there
    // is no field to read, hence the fixed "0" and the blank total.
    DBText4->setCaption(linhas ? Q_Baixa->fieldByName("QUANTIDADE_TOTAL").asString() : QString("0"));
    DBText3->setCaption(linhas ? Q_Baixa->fieldByName("VALOR_TOTAL").displayText() : QString());
    b_cancelar->setEnabled(linhas && permite_cancelar == 1);
    b_modifica->setEnabled(linhas);
    // With no write-off selected, linhaBaixa returns Nenhuma and MoveBaixa would leave the details
    // as they were, so the empty case is handled here.
    if (!linhas) {
        Q_Recebimento->close();
        Q_Recebimento_Titulo_Cheque->close();
        Q_Recebimento_Conversao->close();
        SpeedButton2->setEnabled(false);
        return;
    }
    // Called last because it narrows the buttons enabled above: b_modifica goes off again when the
    // first row is a conversion.
    MoveBaixa();
}

// Tells the kind of the current write-off from which keys are filled. A closed or empty list gives
// Nenhuma, and the callers rely on that to stop before reading any field.
TF_Recebimento_Titulo::Linha_Baixa TF_Recebimento_Titulo::linhaBaixa() const {
    if (!Q_Baixa->active() || Q_Baixa->isEmpty()) return Linha_Baixa::Nenhuma;
    db::Query& b = *Q_Baixa;
    const double titulo = num(b, "TITULO"), movimento = num(b, "MOVIMENTO_BANCARIO"), cheque = num(b, "CHEQUE_PRE"),
                 fatura = num(b, "SEQUENCIAL_RECEBIMENTO_FATURA");
    // The write-off key is not tested here because a direct row has both: title 812 with write-off
    // 57 is Direta, while title 0 with 57 is Conversao, and 57 is then the conversion number.
    if (titulo != 0 && movimento == 0 && cheque == 0) return Linha_Baixa::Direta;
    if (titulo == 0 && movimento != 0 && cheque == 0 && fatura == 0) return Linha_Baixa::Banco;
    if (titulo == 0 && movimento == 0 && cheque != 0 && fatura == 0) return Linha_Baixa::Cheque;
    if (titulo == 0 && movimento == 0 && cheque == 0 && fatura != 0) return Linha_Baixa::Conversao;
    return Linha_Baixa::Nenhuma;
}

// Loads the titles settled by the current write-off and sets the buttons for its kind. Two passes
// over the kind are needed: the first picks the query, the second fills its parameter once it is
// closed.
void TF_Recebimento_Titulo::MoveBaixa() {
    const Linha_Baixa linha = linhaBaixa();
    db::Query& b = *Q_Baixa;
    db::Query* abre = nullptr;
    db::DataSource* ds = nullptr;
    switch (linha) {
        case Linha_Baixa::Direta:
            abre = Q_Recebimento_Fatura;
            ds = DS_Recebimento_Fatura;
            break;
        case Linha_Baixa::Banco:
            abre = Q_Recebimento;
            ds = DS_Recebimento;
            break;
        case Linha_Baixa::Cheque:
            abre = Q_Recebimento_Titulo_Cheque;
            ds = DS_Recebimento_Titulo_Cheque;
            break;
        case Linha_Baixa::Conversao:
            abre = Q_Recebimento_Conversao;
            ds = DS_Recebimento_Conversao;
            break;
        // No detail fits, so the grid and the buttons stay as they are.
        case Linha_Baixa::Nenhuma:
            return;
    }
    // Closing the others leaves one detail query active, so no titles of an earlier write-off
    // remain loaded. SpeedButton2Click tests this active state.
    for (db::Query* q : {Q_Recebimento_Fatura, Q_Recebimento, Q_Recebimento_Titulo_Cheque, Q_Recebimento_Conversao})
        if (q != abre) q->close();
    abre->close();
    switch (linha) {
        case Linha_Baixa::Direta:
            abre->paramByName("SEQUENCIAL_RECEBIMENTO_FATURA").setValue(num(b, "SEQUENCIAL_RECEBIMENTO_FATURA"));
            break;
        case Linha_Baixa::Banco:
            abre->paramByName("MOVIMENTO_BANCARIO").setValue(num(b, "MOVIMENTO_BANCARIO"));
            break;
        case Linha_Baixa::Cheque:
            abre->paramByName("CHEQUE_PRE").setValue(num(b, "CHEQUE_PRE"));
            break;
        default:
            // Nenhuma has already returned, so this is the conversion, whose number sqlBaixa
            // places in the write-off column.
            abre->paramByName("SEQUENCIAL_CONVERSAO").setValue(num(b, "SEQUENCIAL_RECEBIMENTO_FATURA"));
    }
    abre->open();
    DBGrid2->setDataSource(ds);
    // A conversion has no ledger accounts to change here; b_modificaClick refuses it as well.
    b_modifica->setEnabled(linha != Linha_Baixa::Conversao);
    // Taking out a single title makes sense only for a bank movement, which can cover several; it
    // also needs the permission to cancel.
    SpeedButton2->setEnabled(linha == Linha_Baixa::Banco && permite_cancelar == 1);
    // Promissory notes are printed from the destination titles, which only a conversion has.
    B_Imprime->setVisible(linha == Linha_Baixa::Conversao);
}

// Undoes the whole selected write-off, in contrast to SpeedButton2Click, which removes one title
// from a movement. What is deleted depends on the kind; afterwards both lists are reloaded.
void TF_Recebimento_Titulo::b_cancelarClick() {
    const Linha_Baixa linha = linhaBaixa();
    if (linha == Linha_Baixa::Nenhuma) return;
    if (ui::ask(QString::fromUtf8("Deseja Realmente Cancelar a Baixa ?")) != ui::mrYes)
        return;
    db::Database* base = db::defaultDatabase();
    // A transaction already open is joined, not nested; in return mode it may hold other work of
    // the same return.
    if (!base->inTransaction()) base->startTransaction();
    db::Query& b = *Q_Baixa;
    if (linha == Linha_Baixa::Cheque) {
        conexao().execute("BEGIN\nkorva_fin.pkg_cheque_pre.excluir(:sequencial_cheque_pre);\nEND;",
                          {{"sequencial_cheque_pre", num(b, "CHEQUE_PRE")}});
    } else {
        try {
            if (linha == Linha_Baixa::Direta) {
                conexao().execute("delete from korva_fin.recebimento_fatura\n where sequencial_recebimento_fatura = "
                                  ":sequencial_recebimento_fatura",
                                  {{"sequencial_recebimento_fatura", num(b, "SEQUENCIAL_RECEBIMENTO_FATURA")}});
            } else if (linha == Linha_Baixa::Banco) {
                // The number is kept for two deletes: first the rows that point to the movement,
                // then the movement itself.
                const QVariant movimento = num(b, "MOVIMENTO_BANCARIO");
                conexao().execute("delete from korva_fin.recebimento_titulo\n where sequencial_movimento_bancario = "
                                  ":sequencial_movimento_bancario",
                                  {{"sequencial_movimento_bancario", movimento}});
                conexao().execute("delete from korva_fin.movimento_bancario\n where sequencial_movimento_bancario = "
                                  ":sequencial_movimento_bancario",
                                  {{"sequencial_movimento_bancario", movimento}});
            } else {
                // The items refer to the conversion by its number, so they go first. Both deletes
                // run in one block and fail or succeed together.
                conexao().execute("BEGIN\n delete from korva_fin.item_conversao_receber \n"
                                  "  where sequencial_conversao = :sequencial_conversao; \n"
                                  " delete from korva_fin.conversao_titulo_receber \n"
                                  "  where sequencial_conversao = :sequencial_conversao; \nEND;",
                                  {{"sequencial_conversao", num(b, "SEQUENCIAL_RECEBIMENTO_FATURA")}});
            }
        } catch (...) {
            // Undoes the partial work, such as title rows deleted without their movement, before
            // passing the error on.
            base->rollback();
            throw;
        }
    }
    // In return mode the deletion stays uncommitted here, so it can still be undone with the rest
    // of the return.
    if (!devolucao) base->commit();
    Reativa_Sql();
    // Reopening runs the search with the parameters of the last one, then AposAbrirBaixa refreshes
    // totals, buttons and details.
    Q_Baixa->close();
    Q_Baixa->open();
}

// The title goes back to what its remaining write-off rows say (the settling rule over its rows): open with
// nothing received when none is left, still settled or partly received when others remain.
void TF_Recebimento_Titulo::SpeedButton2Click() {
    // Acts on the title selected in the lower grid, so it needs a bank movement with its titles
    // loaded; the button state alone is not relied on.
    if (linhaBaixa() != Linha_Baixa::Banco || !Q_Recebimento->active() || Q_Recebimento->isEmpty()) return;
    db::Database* base = db::defaultDatabase();
    if (!base->inTransaction()) base->startTransaction();
    // Both keys are copied before anything is changed, since reopening the lists moves the current
    // row.
    const QVariant movimento = num(*Q_Baixa, "MOVIMENTO_BANCARIO");
    const QVariant titulo = num(*Q_Recebimento, "SEQUENCIAL_TITULO_RECEBER");
    try {
        conexao().execute("DELETE FROM KORVA_FIN.RECEBIMENTO_TITULO\nWHERE SEQUENCIAL_MOVIMENTO_BANCARIO = "
                          ":movimento_bancario\nAND SEQUENCIAL_TITULO_RECEBER = :titulo",
                          {{"movimento_bancario", movimento}, {"titulo", titulo}});
        // What is left decides the fate of the movement. A movement of 300.00 with titles of
        // 100.00 and 200.00 that loses the first has one row and 200.00 left.
        const db::ResultSet resto = conexao().select(
            "SELECT COUNT(*) CONTADOR,\nSUM(VALOR_LIQUIDO) VALOR\nFROM KORVA_FIN.RECEBIMENTO_TITULO\n"
            "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento_bancario",
            {{"movimento_bancario", movimento}});
        const int contador = resto.rows.isEmpty() ? 0 : resto.rows[0].value(0).toInt();
        // A movement without titles has no reason to stay and is deleted; otherwise its value
        // becomes the sum of the remaining rows, so that the two keep agreeing.
        if (contador == 0) {
            conexao().execute("DELETE FROM KORVA_FIN.MOVIMENTO_BANCARIO\nWHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento_bancario",
                              {{"movimento_bancario", movimento}});
        } else {
            conexao().execute("UPDATE KORVA_FIN.MOVIMENTO_BANCARIO\nSET VALOR=:valor\nWHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento_bancario",
                              {{"valor", resto.rows[0].value(1)}, {"movimento_bancario", movimento}});
        }
        if (!devolucao) base->commit();
        // The movement is gone, so the upper list must drop its row. Reopening it also loads the
        // details of the row that becomes current.
        if (contador == 0) {
            Q_Baixa->close();
            Q_Baixa->open();
        }
    } catch (...) {
        base->rollback();
        throw;
    }
    // Checked again because reopening Q_Baixa may have landed on a write-off of another kind, or
    // on none, and closed this query.
    if (Q_Recebimento->active()) {
        Q_Recebimento->close();
        Q_Recebimento->open();
    }
    Reativa_Sql();
}

// The ledger accounts of one write-off row: the work dataset points at that row and the detail window changes
// only its accounts and remark.
void TF_Recebimento_Titulo::b_modificaClick() {
    const Linha_Baixa linha = linhaBaixa();
    if (linha == Linha_Baixa::Nenhuma || linha == Linha_Baixa::Conversao) return;
    // The same pairing as in MoveBaixa; the row to change is the current one of the query shown in
    // the lower grid.
    db::Query* detalhe = linha == Linha_Baixa::Direta ? Q_Recebimento_Fatura
                         : linha == Linha_Baixa::Banco ? Q_Recebimento
                                                       : Q_Recebimento_Titulo_Cheque;
    if (!detalhe->active() || detalhe->isEmpty()) return;
    QString tabela, condicao, modifica;
    std::vector<std::pair<QString, QVariant>> chave;
    // The update covers the four accounts and no amounts, so values already settled cannot change
    // through it.
    const QString contas = "SET CONTA_ACRESCIMO1 = :CONTA_ACRESCIMO1, CONTA_ACRESCIMO2 = :CONTA_ACRESCIMO2,\n"
                           "    CONTA_DESCONTO1 = :CONTA_DESCONTO1, CONTA_DESCONTO2 = :CONTA_DESCONTO2";
    if (linha == Linha_Baixa::Direta) {
        tabela = "KORVA_FIN.RECEBIMENTO_FATURA";
        // The conditions use WORK_RECEBIMENTO because the real table is put under that alias
        // below.
        condicao = "   AND WORK_RECEBIMENTO.SEQUENCIAL_RECEBIMENTO_FATURA = :SEQUENCIAL_RECEBIMENTO_FATURA ";
        modifica = "UPDATE KORVA_FIN.RECEBIMENTO_FATURA " + contas +
                   "\n WHERE SEQUENCIAL_RECEBIMENTO_FATURA = :OLD_SEQUENCIAL_RECEBIMENTO_FATURA";
        chave = {{"SEQUENCIAL_RECEBIMENTO_FATURA", num(*detalhe, "SEQUENCIAL_RECEBIMENTO_FATURA")}};
    } else if (linha == Linha_Baixa::Banco) {
        tabela = "KORVA_FIN.RECEBIMENTO_TITULO";
        // A movement can hold several titles, so the row is identified by movement and title
        // together. With the movement alone, the update would spread the accounts over all its
        // titles.
        condicao = "   AND WORK_RECEBIMENTO.SEQUENCIAL_MOVIMENTO_BANCARIO = :SEQUENCIAL_MOVIMENTO_BANCARIO \n"
                   "   AND WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER ";
        modifica = "UPDATE KORVA_FIN.RECEBIMENTO_TITULO " + contas +
                   "\n WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO\n"
                   "   AND SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER";
        chave = {{"SEQUENCIAL_MOVIMENTO_BANCARIO", num(*detalhe, "SEQUENCIAL_MOVIMENTO_BANCARIO")},
                 {"SEQUENCIAL_TITULO_RECEBER", num(*detalhe, "SEQUENCIAL_TITULO_RECEBER")}};
    } else {
        tabela = "KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE";
        condicao = "   AND WORK_RECEBIMENTO.ID_RECEBIMENTO_TITULO_CHEQUE = :ID_RECEBIMENTO_TITULO_CHEQUE ";
        modifica = "UPDATE KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE " + contas +
                   "\n WHERE ID_RECEBIMENTO_TITULO_CHEQUE = :OLD_ID_RECEBIMENTO_TITULO_CHEQUE";
        chave = {{"ID_RECEBIMENTO_TITULO_CHEQUE", num(*detalhe, "ID_RECEBIMENTO_TITULO_CHEQUE")}};
    }
    // The work-row text with the write-off table under the work table's alias; the key conditions replace the
    // work table's own.
    QString sql = sql_anterior;
    // Both edits depend on the exact layout of sql_anterior: the FROM line with its two spaces and
    // line end, and the first " WHERE WORK_RECEBIMENTO.". A change to that text must keep these
    // pieces, or the query will not address the write-off table.
    sql.replace("  FROM WORK_RECEBIMENTO\n", "  FROM " + tabela + " WORK_RECEBIMENTO\n");
    // The "1 = 1" lets every condition begin with AND, whichever kind supplied it.
    sql = sql.left(sql.indexOf(" WHERE WORK_RECEBIMENTO.")) + " WHERE 1 = 1\n" + condicao;
    db::Query& w = *Q_Recebimento_Titulo;
    auto* gravaContas = new db::UpdateSql();
    gravaContas->modifySQL.setText(modifica);
    w.close();
    w.setSql(sql);
    // The dataset is borrowed: its normal update object and its SQL must be put back on every way
    // out, or later write-offs would use this row's statements.
    w.updateObject = gravaContas;
    for (const auto& [nome, v] : chave) w.paramByName(nome).setValue(v);
    // Kept because the company is switched to that of the row while the window is open, and must
    // return to the earlier one on success and on error.
    const int empresaAnterior = empresaParametros;
    try {
        w.open();
        if (!w.isEmpty()) {
            empresaParametros = int(num(w, "CODIGO_EMPRESA"));
            TF_Recebimento_Titulo_Banco_Detalhe d(this);
            // Set before AlteraRegistro runs, so that the window opens limited to the accounts.
            d.somenteContas = true;
            d.AlteraRegistro(w);
        }
    } catch (...) {
        w.close();
        w.updateObject = Upd_Recebimento_Titulo;
        delete gravaContas;
        w.setSql(sql_anterior);
        empresaParametros = empresaAnterior;
        throw;
    }
    w.close();
    // The dataset must let go of gravaContas before it is deleted, or it would hold a dangling
    // pointer.
    w.updateObject = Upd_Recebimento_Titulo;
    delete gravaContas;
    w.setSql(sql_anterior);
    empresaParametros = empresaAnterior;
    // Reloads the details so that the grid shows the row as it now stands.
    detalhe->close();
    detalhe->open();
}

// The button is hidden for other kinds; the test also covers an empty list.
void TF_Recebimento_Titulo::B_ImprimeClick() {
    if (linhaBaixa() != Linha_Baixa::Conversao) return;
    // The list is emptied first, so that notes of an earlier printing are not printed again with
    // these.
    LimpaClausulaIn(0);
    // Items without a destination title are filtered out, since they would add an empty key to the
    // list.
    const db::ResultSet destinos = conexao().select(
        "select i.sequencial_titulo_destino sequencial from korva_fin.item_conversao_receber i \n"
        " where i.sequencial_conversao = :sequencial_conversao  and i.sequencial_titulo_destino is not null",
        {{"sequencial_conversao", num(*Q_Baixa, "SEQUENCIAL_RECEBIMENTO_FATURA")}});
    for (const auto& r : destinos.rows) InsereClausulaIn(0, r.value(0).toDouble());
    // The printing function is optional; when none is set, the click ends here without printing.
    if (imprimeNotasPromissorias) imprimeNotasPromissorias(this);
}
