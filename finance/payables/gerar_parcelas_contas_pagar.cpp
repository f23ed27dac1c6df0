/*
 * Generates the installments of a payable title by copying its stored row, with new key, number,
 * due date and value, and then its cost lines. prepara() chooses between contract and plain mode
 * and fills the defaults from the detail window's title; it has to run before the form is used.
 * B_OKClick asks its questions first and then writes everything inside one whole save. It gets the
 * numbers from ProximoNumero and has CopiaCustoParcela split the cost for each new title.
 * v_new_sequencial tells the caller the key of the last installment stored, or 0 if there is none.
 */
#include "finance/payables/gerar_parcelas_contas_pagar.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <optional>

#include "finance/payables/titulo_pagar.h"
#include "finance/payables/titulo_pagar_detalhe.h"
#include "framework/korva.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

// Points to the form constructed last.
TF_GerarParcelasContasPagar* F_GerarParcelasContasPagar = nullptr;

namespace {
db::Connection& conexao() { return db::defaultDatabase()->connection(); }
// Shows the message, moves the focus if the control can take it, and aborts. It never returns, so
// callers put no return after it and the lines below the call may rely on the check.
[[noreturn]] void erro(const QString& texto, QWidget* foco = nullptr) {
    ui::showMessage(texto, ui::MessageKind::Error);
    if (foco && foco->isVisible() && foco->isEnabled()) foco->setFocus();
    ui::silentAbort();
}
}  // namespace

// Keeps the detail window as the source of the title row and, through lista(), of the contract
// value. Both are read again at each use, so the detail window must outlive this form.
TF_GerarParcelasContasPagar::TF_GerarParcelasContasPagar(TF_Titulo_Pagar_Detalhe* detalhe)
    : TF_Single_Form(nullptr, "F_GerarParcelasContasPagar"), detalhe_(detalhe) {
    setCaption("Gerar Parcelas Contas Pagar");
    F_GerarParcelasContasPagar = this;
    auto* l1 = ui::addRow(corpo);
    Edit1 = ui::labelled(l1, "Parcelas", new ui::Edit(this, "Edit1"));
    Label4 = new ui::Label(this, "Label4", "Valor Parcela");
    l1->addWidget(Label4);
    Label7 = new ui::Label(this, "Label7");
    l1->addWidget(Label7);
    auto* l2 = ui::addRow(corpo);
    Label6 = new ui::Label(this, "Label6", "Valor Contrato");
    DBText1 = new ui::Label(this, "DBText1");
    Label5 = new ui::Label(this, "Label5", "Valor Total Parcela");
    Label8 = new ui::Label(this, "Label8");
    for (QWidget* w : {Label6, DBText1, Label5, Label8}) l2->addWidget(w);
    MovrenRadioGroup1 = new ui::RadioGroup(this, "MovrenRadioGroup1");
    MovrenRadioGroup1->setItems({"Data Fixa", "Dia Fixo", "Projeção Dias"});
    MovrenRadioGroup1->setColumns(3);
    corpo->addWidget(MovrenRadioGroup1);
    auto* l3 = ui::addRow(corpo);
    cxDateEdit1 = new ui::DateEdit(this, "cxDateEdit1");
    edtDiaFixo = new ui::Edit(this, "edtDiaFixo");
    Edit2 = new ui::Edit(this, "Edit2");
    // Starting interval, in days, for the third due date mode.
    Edit2->setText("30");
    // The casts give the list one element type; three different pointer types would not deduce.
    for (QWidget* w : {static_cast<QWidget*>(cxDateEdit1), static_cast<QWidget*>(edtDiaFixo), static_cast<QWidget*>(Edit2)})
        l3->addWidget(w);
    cxRadioGroup1 = new ui::RadioGroup(this, "cxRadioGroup1");
    cxRadioGroup1->setItems({"Manter  Origem", "Previsão"});
    corpo->addWidget(cxRadioGroup1);
    Panel2 = new ui::Panel(this, "Panel2");
    auto* l4 = new QHBoxLayout(Panel2);
    EditEmpresaLocal = ui::labelled(l4, "Local", new ui::Edit(Panel2, "EditEmpresaLocal"));
    Label10 = new ui::Label(Panel2, "Label10");
    l4->addWidget(Label10, 1);
    cxDateEdit2 = ui::labelled(l4, "Emissão", new ui::DateEdit(Panel2, "cxDateEdit2"));
    corpo->addWidget(Panel2);
    B_OK = new ui::Button(this, "B_OK", "&OK");
    B_OK->setToolTip("Grava e fecha a tela");
    corpo->addWidget(B_OK);
    B_OK->onClick = [this](QObject*) { B_OKClick(); };
    Edit1->onExit = [this](QObject*) { Edit1Exit(); };
    MovrenRadioGroup1->onClick = [this](QObject*) { MovrenRadioGroup1Click(); };
    cxRadioGroup1->onClick = [this](QObject*) { cxRadioGroup1Click(); };
    EditEmpresaLocal->onExit = [this](QObject*) { EditEmpresaLocalExit(); };
    finishCreate();
}

// Sets the mode and the starting values from the title. For a contract the suggested count is
// contract value over title value, rounded: 1200 / 100 gives 12, and that count includes the
// source title. Otherwise it is 1, meaning one new title.
void TF_GerarParcelasContasPagar::prepara(bool contrato) {
    contrato_ = contrato;
    db::Query& t = detalhe_->titulo();
    const double v = t.fieldByName("VALOR").asFloat();
    const double contratoValor = detalhe_->lista()->v_ValorContrato;
    Edit1->setText(contrato ? QString::number(v != 0 ? qRound(contratoValor / v) : 0) : "1");
    // A title value of 0 gives a count of 0. It is shown as blank, which Edit1Exit refuses, so the
    // user has to type a count.
    if (Edit1->text() == "0") Edit1->clear();
    Label7->setText(t.fieldByName("VALOR").displayText());
    cxDateEdit1->setDate(t.fieldByName("DATA_VENCIMENTO_ORIGINAL").asDateTime().date());
    for (QWidget* w : {Label5, Label6, Label8, DBText1}) w->setVisible(contrato);
    DBText1->setText(QString::number(contratoValor, 'f', 2));
    MovrenRadioGroup1->setItemIndex(contrato ? 0 : 2);
    // Called directly so that the visible date control matches the index just set.
    MovrenRadioGroup1Click();
}

// Each showing starts with no installment made, the origin kept and the forecast panel hidden to
// match. A caller that finds v_new_sequencial at 0 afterwards knows that no new title was stored.
void TF_GerarParcelasContasPagar::FormShow() {
    TF_Single_Form::FormShow();
    v_new_sequencial = 0;
    cxRadioGroup1->setItemIndex(0);
    Panel2->setVisible(false);
}

// Shows one editor per due date mode. cxDateEdit1 remains the base date in all three modes, even
// while hidden, so a date typed in mode 0 still counts after a switch to another mode. Going back
// to mode 0 loads the title's original due date again.
void TF_GerarParcelasContasPagar::MovrenRadioGroup1Click() {
    const int m = MovrenRadioGroup1->itemIndex();
    cxDateEdit1->setVisible(m == 0);
    edtDiaFixo->setVisible(m == 1);
    Edit2->setVisible(m == 2);
    if (m == 0) cxDateEdit1->setDate(detalhe_->titulo().fieldByName("DATA_VENCIMENTO_ORIGINAL").asDateTime().date());
}

// Choosing the forecast refills the panel from the title, overwriting what was typed there before.
// Choosing the origin only hides it; the values left in it are then ignored by the INSERT.
void TF_GerarParcelasContasPagar::cxRadioGroup1Click() {
    const bool previsao = cxRadioGroup1->itemIndex() == 1;
    Panel2->setVisible(previsao);
    if (!previsao) return;
    db::Query& t = detalhe_->titulo();
    EditEmpresaLocal->setText(t.fieldByName("CODIGO_EMPRESA_LOCAL").asString());
    Label10->setText(t.fieldByName("RAZAO_SOCIAL_LOCAL").asString());
    cxDateEdit2->setDate(t.fieldByName("DATA_EMISSAO").asDateTime().date());
}

void TF_GerarParcelasContasPagar::EditEmpresaLocalExit() {
    // With a blank code the previous name stays on display.
    if (EditEmpresaLocal->text().trimmed().isEmpty()) return;
    Label10->setText(conexao()
                         .scalar("SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E",
                                 {{"E", EditEmpresaLocal->text().trimmed().toDouble()}})
                         .toString());
}

// A blank count is refused. For a contract, the total shown includes the difference that the last
// installment absorbs: with a contract of 1000, a title of 300 and 3 installments, 900 + 100 =
// 1000.
void TF_GerarParcelasContasPagar::Edit1Exit() {
    if (Edit1->text().trimmed().isEmpty()) erro("Digite a quantidade de parcelas !", Edit1);
    Label4->setVisible(true);
    if (contrato_) {
        const double v = detalhe_->titulo().fieldByName("VALOR").asFloat();
        const int n = Edit1->text().trimmed().toInt();
        const double d = detalhe_->lista()->v_ValorContrato - n * v;
        Label8->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n * v + d, 'f', 2));
    }
}

// Splits a title number into prefix, counter and suffix at the first two separators, '-' or '/',
// and returns it with the counter raised by one. "123-1/2024" gives prefix 123, counter 2 and
// suffix 2024, hence "123-2/2024"; "77/3" becomes "77-4". The three output parameters let
// B_OKClick number the following installments without parsing again.
QString TF_GerarParcelasContasPagar::ProximoNumero(const QString& numero, bool contrato, int& contador, QString& prefixo,
                                                   QString& sufixo) {
    // One character replaces one character, so positions found in t are also valid in numero, from
    // which prefix and suffix are cut.
    const QString t = QString(numero).replace('/', '-');
    const int p1 = t.indexOf('-');
    const int p2 = p1 >= 0 ? t.indexOf('-', p1 + 1) : -1;
    prefixo = p1 >= 0 ? numero.left(p1) : QString();
    sufixo = p2 >= 0 ? numero.mid(p2 + 1) : QString();
    const int inicio = p1 >= 0 ? p1 + 1 : 0;
    QString parte = p2 >= inicio ? t.mid(inicio, p2 - inicio) : t.mid(inicio, 100);
    parte = parte.trimmed();
    // An empty middle part counts as 1: "A-" is followed by "A-2".
    if (parte.isEmpty()) parte = "1";
    bool ok = false;
    const qint64 n = parte.toLongLong(&ok);
    // A middle part that is not a number restarts the count, at 2 for a contract, whose source
    // title is the first installment, and at 1 otherwise: "ABC-X" gives "ABC-2" or "ABC-1".
    contador = ok ? int(n + 1) : (contrato ? 2 : 1);
    return prefixo + "-" + QString::number(contador) + (sufixo.isEmpty() ? QString() : "/" + sufixo);
}

// Order matters here: parse and confirm, run the checks that may refuse, open the save, store the
// source title, copy it in a loop, commit, and only then report.
void TF_GerarParcelasContasPagar::B_OKClick() {
    bool ok = false;
    const int n = Edit1->text().trimmed().toInt(&ok);
    if (!ok) throw std::runtime_error(QString("'%1' não é um valor inteiro válido").arg(Edit1->text()).toStdString());
    // In a contract the source title is itself one of the n installments, so n = 12 creates 11
    // titles; otherwise it creates 12.
    const int k = contrato_ ? 1 : 0;
    if (ui::ask("Confirma a criação das parcelas?", ui::Buttons::YesNo) != ui::mrYes) {
        Edit1->setFocus();
        return;
    }
    db::Query& t = detalhe_->titulo();
    // What can refuse the run is asked before anything is written, so that no box waits for the user while
    // the save holds the database; the source's lines and the forecast's fields are the same for every
    // installment.
    if (n - k > 0) {
        detalhe_->Verifica_Rateio();
        // These two fields are needed only for a forecast, where they replace the source title's
        // local company and issue date.
        if (cxRadioGroup1->itemIndex() == 1 && EditEmpresaLocal->text().trimmed().isEmpty())
            erro("É necessário informar a Empresa Local!  ");
        if (cxRadioGroup1->itemIndex() == 1 && !cxDateEdit2->date().isValid()) erro("É necessário informar data de Emissão!  ");
    }
    // One save: the source title's pending change and every installment with its cost lines are stored
    // together, or, on a refusal or a failure at any point, none of them.
    // The key of the last installment is taken as made only once the save is stored.
    v_new_sequencial = 0;
    // Held in an optional so that reset() can end the save before a message box opens, and not at
    // the end of the method.
    std::optional<db::WholeSave> save;
    save.emplace(*t.database());
    // A pending change must be stored before the loop, because the INSERT copies the source title
    // from the table and not from the edit buffer. A title with a DATA_BAIXA is not saved again.
    if (detalhe_->AtivaOuDesativa && t.fieldByName("DATA_BAIXA").isNull() &&
        (t.state() == db::DataSetState::Edit || t.state() == db::DataSetState::Insert))
        detalhe_->Grava();
    const double v = t.fieldByName("VALOR").asFloat();
    // What n equal installments leave over from the contract: 1000 - 3 * 300 = 100. It is negative
    // when they exceed it, and is used only in contract mode.
    const double diferenca = detalhe_->lista()->v_ValorContrato - n * v;
    const QDate base = cxDateEdit1->date();
    const bool previsao = cxRadioGroup1->itemIndex() == 1;
    const int modo = MovrenRadioGroup1->itemIndex();
    const QVariant origemFonte = t.fieldByName("ORIGEM").value();
    const double fonte = t.fieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat();
    QDate vencimento = base;
    int contador = 0;
    QString prefixo, sufixo;
    // Stays 0 when n - k is not positive, such as a contract with a count of 1. The save is still
    // committed then, so a change to the source title is kept.
    int gravadas = 0;
    double novo = 0;  // the last installment's key
    bool repetido = false;
    for (int i = 1; i <= n - k && !repetido; ++i) {
        // Mode 2 adds the interval to the previous due date: from 10 January, 30 days give 9
        // February and then 11 March in a common year. Mode 1 counts months from the base date,
        // not from the previous result. From 30 January that gives 28 February and 30 March;
        // chained from 28 February, ADD_MONTHS would return 31 March.
        if (modo == 2)
            vencimento = vencimento.addDays(Edit2->text().trimmed().toInt());
        else if (modo == 1)
            vencimento = QDate::fromString(conexao()
                                               .scalar("select TO_CHAR(ADD_MONTHS(:data,:parcela),'DD/MM/YYYY') data_vendimento "
                                                       "from dual",
                                                       {{"data", base}, {"parcela", i}})
                                               .toString(),
                                           "dd/MM/yyyy");
        else
            vencimento = base;
        const QString origem = previsao ? QString("P") : origemFonte.toString();
        // The key is fetched ahead of the INSERT because the cost lines need it too.
        novo = ProximoSequencial("KORVA_FIN.SQ_TITULO_PAGAR");
        double valor = v;
        // Forecast titles keep the plain value, including copies of a source whose own origin is
        // already "P".
        if (origem != "P") {
            const QVariant nota = t.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
            // Outside a contract, the last installment of an entry note's title takes what the
            // note still has uncovered. The sum includes the source title and the installments
            // already inserted in this loop: for a note of 1000, a title of 333 and n = 2, the
            // last one is 1000 - 666 = 334. If nothing remains, the plain value stands.
            if (!contrato_ && i == n && !nota.isNull()) {
                const double resto = conexao()
                                         .scalar("SELECT /*PRG#6123*/ N.VALOR_TOTAL - NVL(SUM(T.VALOR), 0) FROM KORVA_MAT.NOTA_ENTRADA N\n"
                                                 "  LEFT JOIN KORVA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"
                                                 " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :N GROUP BY N.VALOR_TOTAL",
                                                 {{"N", nota}})
                                         .toDouble();
                if (resto > 0) {
                    valor = resto;
                    Label7->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(resto, 'f', 2));
                }
            }
            // In a contract the loop ends at n - 1, so this is the last installment. With 1000,
            // 300 and n = 3, the titles are 300 (the source), 300 and 400.
            if (contrato_ && i == n - 1) valor += diferenca;
        }
        // The first pass parses the source number and fills contador, prefixo and sufixo; later
        // passes only raise the counter, so "55-1/24" is followed by "55-2/24" and "55-3/24".
        if (i == 1)
            v_numero_titulo = ProximoNumero(t.fieldByName("NUMERO_TITULO").asString(), contrato_, contador, prefixo, sufixo);
        else
            v_numero_titulo = prefixo + "-" + QString::number(++contador) + (sufixo.isEmpty() ? QString() : "/" + sufixo);
        // A number counts as taken only for the same company, kind of title and supplier. One hit
        // ends the run, and v_new_sequencial stays 0 because it is assigned after the commit.
        if (conexao()
                .scalar("SELECT /*PRG#6123*/ COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = :N AND CODIGO_EMPRESA = :E\n"
                        "   AND SEQUENCIAL_ESPECIE_TITULO = :S AND CODIGO_FORNECEDOR = :F",
                        {{"N", v_numero_titulo}, {"E", t.fieldByName("CODIGO_EMPRESA").value()},
                         {"S", t.fieldByName("SEQUENCIAL_ESPECIE_TITULO").value()}, {"F", t.fieldByName("CODIGO_FORNECEDOR").value()}})
                .toInt() > 0) {
            repetido = true;
            break;
        }
        // Copies the source row in the database, replacing only what differs. The paid value
        // restarts at 0 and the approval at 'N', so a copy does not inherit either from its
        // source. PREVISAO decides whether EMISSAO and LOCAL are used. The column list and the
        // SELECT list pair by position: a column added to one must be added at the same place in
        // the other.
        conexao().execute(
            "INSERT /*PRG#6123*/ INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO,\n"
            " VALOR, NUMERO_TITULO, ORIGEM, CODIGO_USUARIO, USUARIO_CRIACAO, DATA_EMISSAO, CODIGO_EMPRESA_LOCAL, CODIGO_EMPENHO,\n"
            " CODIGO_FORNECEDOR, MULTA, MORA_DIARIA, DESCONTO, TIPO_DESCONTO, DATA_DESCONTO, SEQUENCIAL_ESPECIE_TITULO, ABATIMENTO,\n"
            " DESPESAS, CODIGO_EMPRESA, CODIGO_INDICE, NUMERO_TITULO_BANCO, CODIGO_OBJETO_CUSTO, CODIGO_BANCO, DESCONTO_DIARIO,\n"
            " SEQUENCIAL_NOTA_ENTRADA, JUROS_MULTA, JUROS_MORA, ID_CONTRATO, VALOR_JUROS, OBSERVACAO, MODALIDADE_PAGAMENTO,\n"
            " CAMPO_LIVRE, CODIGO_AGENCIA_FORNECEDOR, DIGITO_AGENCIA_FORNECEDOR, CODIGO_BANCO_FORNECEDOR,\n"
            " CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR, TIPO_DOCUMENTO, FINALIDADE_DOC, TIPO_CONTA, INSTRUCAO, CARTEIRA,\n"
            " FATOR_VENCIMENTO, DIGITO_CODIGO_BARRA, NOSSO_NUMERO, VALOR_PAGO, SITUACAO_APROVACAO, DATA_CRIACAO)\n"
            "SELECT :NOVO, TRUNC(:VENC), TRUNC(:VENC), :VALOR, :NUMERO, :ORIGEM, UID, USER,\n"
            " CASE WHEN :PREVISAO = 1 THEN TRUNC(:EMISSAO) ELSE DATA_EMISSAO END,\n"
            " CASE WHEN :PREVISAO = 1 THEN :LOCAL ELSE CODIGO_EMPRESA_LOCAL END, CODIGO_EMPENHO,\n"
            " CODIGO_FORNECEDOR, MULTA, MORA_DIARIA, DESCONTO, TIPO_DESCONTO, DATA_DESCONTO, SEQUENCIAL_ESPECIE_TITULO, ABATIMENTO,\n"
            " DESPESAS, CODIGO_EMPRESA, CODIGO_INDICE, NUMERO_TITULO_BANCO, CODIGO_OBJETO_CUSTO, CODIGO_BANCO, DESCONTO_DIARIO,\n"
            " SEQUENCIAL_NOTA_ENTRADA, JUROS_MULTA, JUROS_MORA, ID_CONTRATO, VALOR_JUROS, OBSERVACAO, MODALIDADE_PAGAMENTO,\n"
            " CAMPO_LIVRE, CODIGO_AGENCIA_FORNECEDOR, DIGITO_AGENCIA_FORNECEDOR, CODIGO_BANCO_FORNECEDOR,\n"
            " CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR, TIPO_DOCUMENTO, FINALIDADE_DOC, TIPO_CONTA, INSTRUCAO, CARTEIRA,\n"
            " FATOR_VENCIMENTO, DIGITO_CODIGO_BARRA, NOSSO_NUMERO, 0, 'N', SYSDATE\n"
            "FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :FONTE",
            {{"NOVO", novo}, {"VENC", vencimento}, {"VALOR", valor}, {"NUMERO", v_numero_titulo},
             {"ORIGEM", origem}, {"PREVISAO", previsao ? 1 : 0}, {"EMISSAO", cxDateEdit2->date()},
             {"LOCAL", EditEmpresaLocal->text().trimmed().toDouble()}, {"FONTE", fonte}});
        CopiaCustoParcela(valor, novo, fonte);
        ++gravadas;
    }
    if (repetido) {
        // Left uncommitted, the save takes back the installments written before the number in use.
        save.reset();
        ui::showMessage("Operação não permitida! Já existe um título a pagar com este mesmo número, fornecedor, espécie e "
                        "empresa!",
                        ui::MessageKind::Warning);
        return;
    }
    save->commit();
    save.reset();
    v_new_sequencial = novo;
    // Nothing written is not a success.
    if (gravadas == 0)
        ui::showMessage("Nenhuma parcela foi gerada!", ui::MessageKind::Warning);
    else
        ui::showMessage("Parcelas geradas com sucesso !", ui::MessageKind::Information);
    Edit1->setFocus();
}

// Copies the source title's cost lines to a new title so that they add up to its value. A title
// that already has cost lines is left alone, and a source without any produces none.
void TF_GerarParcelasContasPagar::CopiaCustoParcela(double valor, double novoTitulo, double tituloOrigem) {
    db::Connection& c = conexao();
    if (c.scalar("SELECT COUNT(*) FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T", {{"T", novoTitulo}}).toInt() > 0)
        return;
    // The ordering fixes which line comes last, and that line takes the difference.
    const db::ResultSet linhas = c.select(
        "SELECT /*PRG#6123*/ CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, ORIGEM, ID_HISTORICO, VALOR FROM KORVA_FIN.CUSTO_TITULO_PAGAR\n"
        " WHERE SEQUENCIAL_TITULO_PAGAR = :T ORDER BY ID_CUSTO_TITULO_PAGAR",
        {{"T", tituloOrigem}});
    // Sum and difference in cents: the copied lines add up to the installment exactly.
    qint64 soma = 0;
    for (const QVariantList& l : linhas.rows) soma += qRound64(l.value(4).toDouble() * 100);
    const qint64 alvo = qRound64(valor * 100);
    for (int i = 0; i < linhas.rows.size(); ++i) {
        const QVariantList& l = linhas.rows[i];
        qint64 v = qRound64(l.value(4).toDouble() * 100);
        // The whole difference goes to the last line and is not spread in proportion. Source lines
        // of 180 and 120 copied to an installment of 400 become 180 and 220; for one of 300.01
        // they become 180 and 120.01.
        if (i + 1 == linhas.rows.size()) v += alvo - soma;
        c.execute("INSERT INTO KORVA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO,\n"
                  " CODIGO_EMPENHO, ORIGEM, ID_HISTORICO, VALOR) VALUES (KORVA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :T, :O, :E, :R, :H, :V)",
                  {{"T", novoTitulo}, {"O", l.value(0)}, {"E", l.value(1)}, {"R", l.value(2)}, {"H", l.value(3)}, {"V", double(v) / 100}});
    }
}
