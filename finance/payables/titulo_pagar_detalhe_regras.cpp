// The payable detail's field rules (lookups, exits, net value, currency) and the handlers of its cost,
// modality, occurrence and attachment tabs.
#include <QFileInfo>

#include "finance/modalities/titulo_pagar_detalhe_modalidade.h"
#include "finance/payables/titulo_pagar.h"
#include "finance/payables/titulo_pagar_detalhe.h"
#include "finance/payables/titulo_pagar_detalhe_anexos.h"
#include "finance/payables/gerar_parcelas_contas_pagar.h"
#include "finance/payables/titulo_pagar_detalhe_custo.h"
#include "finance/payables/titulo_pagar_detalhe_ocorrencia.h"
#include "finance/payables/rotinas_pagar.h"
#include "framework/korva.h"
#include "framework/korva_forms.h"
#include "framework/pesquisa_global.h"
#include "framework/pesquisa_global5.h"
#include "platform/db/database.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/dbroutines/pkg_titulo_pagar.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {
using pagar::conexao;
using pagar::recusa;
using pagar::usuario;
using pagar::valor;

// A word-search lookup whose restricting values are bound, never glued into the text.
QVariant pesquisa(const QString& sql, int resultado, std::initializer_list<std::pair<QString, QVariant>> valores = {}) {
    // resultado counts the selected columns from 1: with the description first and the code
    // second, 2 returns the code. The result is null when nothing was chosen. The values are set
    // after the SQL because the parameters belong to that text; :WordSearch is not among them and
    // is left to the search window.
    TF_PesquisaGlobal p;
    p.Query->setSql(sql);
    for (const auto& v : valores) p.Query->paramByName(v.first).setValue(v.second);
    p.ResultField = resultado;
    p.WordSearch = true;
    return p.Open();
}

}  // namespace

// --- Net value and currency -------------------------------------------------------------------------------

double TF_Titulo_Pagar_Detalhe::ValorLiquidoCalculado(const QDate& hoje) {
    // Collects the title's fields as they stand in the data set, unsaved edits included, and
    // leaves the arithmetic to dbroutines::ValorLiquidoTitulo. Nothing is written here, so it can
    // be called in any state of an open title.
    db::Query& t = titulo();
    auto num = [&](const char* c) { return t.fieldByName(c).asFloat(); };
    dbroutines::ValoresTitulo v;
    // A title counts as settled as soon as DATA_BAIXA is filled, whatever its amounts say.
    v.liquidado = !t.fieldByName("DATA_BAIXA").isNull();
    v.valor = num("VALOR");
    v.abatimento = num("ABATIMENTO");
    v.multa = num("MULTA");
    v.moraDiaria = num("MORA_DIARIA");
    v.valorJuros = num("VALOR_JUROS");
    v.desconto = num("DESCONTO");
    v.descontoDiario = num("DESCONTO_DIARIO");
    v.taxaBoleto = num("TAXA_BOLETO");
    v.descontoPercentual = t.fieldByName("DESC_TIPO_DESCONTO").asString() == "%";
    // The original due date is passed, not DATA_VENCIMENTO, so moving the current due date does
    // not by itself change this result.
    v.vencimentoOriginal = t.fieldByName("DATA_VENCIMENTO_ORIGINAL").asDateTime().date();
    v.dataDesconto = t.fieldByName("DATA_DESCONTO").asDateTime().date();
    return dbroutines::ValorLiquidoTitulo(v, hoje);
}

// Refreshes two amounts from two sources. VALOR_ATUALIZADO comes from a query that is given only
// the title's key, while VALOR_LIQUIDO is computed from the fields in memory. The exits that touch
// fines, interest or discounts call this last, after they have cleared any value that excludes
// another.
void TF_Titulo_Pagar_Detalhe::Calcula_Valor_Liquido() {
    Q_ValorAtualizado->close();
    Q_ValorAtualizado->paramByName("SEQUENCIAL_TITULO_PAGAR").setValue(titulo().fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
    Q_ValorAtualizado->open();
    // While the title is only browsed the query is refreshed but the title's fields are left
    // alone, since writing needs an edit or insert.
    if (!emEdicao()) return;
    if (!Q_ValorAtualizado->isEmpty())
        titulo().fieldByName("VALOR_ATUALIZADO").setValue(Q_ValorAtualizado->fieldByName("VALOR_ATUALIZADO").value());
    titulo().fieldByName("VALOR_LIQUIDO").setValue(ValorLiquidoCalculado());
}

// A missing rate becomes 1, so that amounts multiplied by it stay unchanged: 250 without a rate
// gives 250, not 0.
double TF_Titulo_Pagar_Detalhe::CotacaoIndice(const QVariant& indice) {
    const QVariant v = valor("SELECT KORVA_FIN.VALOR_INDICE(:I, TRUNC(SYSDATE)) FROM DUAL", {{"I", indice}});
    return v.isNull() ? 1 : v.toDouble();
}

QString TF_Titulo_Pagar_Detalhe::CifraMoeda(const QVariant& indice) {
    return valor("SELECT CIFRA FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = :I", {{"I", indice}}).toString();
}

// Returns normally only when the company is permitted to the database session's user; otherwise it
// throws, and the rest of the caller's exit does not run. The focus is therefore set before the
// throw, and only on a control that can take it. The control may be null.
void TF_Titulo_Pagar_Detalhe::VerificaEmpresaPermitida(const QVariant& empresa, QWidget* controle) {
    if (valor("SELECT COUNT(*) FROM KORVA.EMPRESAS_PERMITIDAS WHERE USUARIO = USER AND CODIGO_EMPRESA = :E", {{"E", empresa}})
            .toInt() > 0)
        return;
    if (controle && controle->isVisible() && controle->isEnabled()) controle->setFocus();
    throw std::runtime_error(QString::fromUtf8("Empresa não permitida!").toStdString());
}

// Applies only to titles of origin M. When the user has a place of charge configured for the
// title's company, that place is filled in and its controls are locked; when none is configured
// they are opened again. It reads CODIGO_EMPRESA, so it has to run after the company is set.
void TF_Titulo_Pagar_Detalhe::AplicaLocalCobrancaUsuario() {
    db::Query& t = titulo();
    if (!t.active() || t.fieldByName("ORIGEM").asString() != "M") return;
    const db::ResultSet r = conexao().select(
        "SELECT P.CODIGO_EMPRESA_LOCAL, E.RAZAO_SOCIAL FROM KORVA_FIN.PARAMETRO_LOCAL_COBRANCA P\n"
        "  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA_LOCAL\n"
        " WHERE P.CODIGO_EMPRESA = :E AND UPPER(P.USUARIO) = UPPER(USER)",
        {{"E", t.fieldByName("CODIGO_EMPRESA").value()}});
    if (r.rows.isEmpty()) {
        habilita({DBEdit13, B_Local}, true);
        return;
    }
    // A stored title that already has a place of charge keeps it, even if it differs from the
    // configured one. Only a new title or a place of 0 is filled, but the controls are locked in
    // both cases.
    if (t.state() == db::DataSetState::Insert || t.fieldByName("CODIGO_EMPRESA_LOCAL").asFloat() == 0) {
        t.fieldByName("CODIGO_EMPRESA_LOCAL").setValue(r.rows[0].value(0));
        t.fieldByName("RAZAO_SOCIAL_LOCAL").setValue(r.rows[0].value(1));
    }
    habilita({DBEdit13, B_Local}, false);
}

void TF_Titulo_Pagar_Detalhe::AtualizaFechamentoCambio() {
    db::Query& t = titulo();
    if (!t.active()) return;
    const QVariant nacional = ValorConfiguracao("MOEDA_NACIONAL");
    // With national currency 1, a title in currency 1 hides the panel and goes on to clear its
    // values, while one in currency 2 shows it and stops below. If no national currency is
    // configured the panel keeps its present visibility.
    if (!nacional.isNull()) pnlFechamentoCambio->setVisible(t.fieldByName("CODIGO_INDICE").asFloat() != nacional.toDouble());
    // isVisibleTo answers whether the panel would show once its window does. isVisible would say
    // no while the window itself is still hidden, and the closing values of a foreign-currency
    // title would then be cleared.
    if (pnlFechamentoCambio->isVisibleTo(this)) return;
    // The writes below need an editable row, so a browsed title is put in edit; an empty data set
    // has no row to edit and is left.
    if (t.state() == db::DataSetState::Browse && !t.isEmpty()) t.edit();
    if (!emEdicao()) return;
    if (!t.fieldByName("DATA_FECHAMENTO_CAMBIO").isNull()) t.fieldByName("DATA_FECHAMENTO_CAMBIO").setValue(QVariant());
    // An empty closing value is stored as 0 by the save: only a real one is cleared, so a title merely looked
    // at holds no change.
    if (t.fieldByName("VALOR_FECHAMENTO_CAMBIO").asFloat() != 0) t.fieldByName("VALOR_FECHAMENTO_CAMBIO").setValue(0);
}

void TF_Titulo_Pagar_Detalhe::MostraOrdemVenda() {
    // A closed data set yields a null key, which reads as 0 and ends the condition below before
    // ID_ORDEM_VENDA is touched.
    const QVariant chave = titulo().active() ? titulo().fieldByName("SEQUENCIAL_TITULO_PAGAR").value() : QVariant();
    // Sales-order references belong to titles offset against receivables; without those tables here the
    // panel shows for titles that already carry an order.
    pnlOrdemVenda->setVisible(chave.toDouble() > 0 && !titulo().fieldByName("ID_ORDEM_VENDA").isNull());
}

// Replaces characters one for one, so the length never changes: "Nº 12/São" becomes "N. 12/Sao".
// Characters found in neither table, such as ç, stay as they are.
QString TF_Titulo_Pagar_Detalhe::LimpaNumeroTitulo(const QString& texto) {
    static const QString ponto = QString::fromUtf8("$@^`~ª´º");
    // The two tables are matched by position, 44 characters each. A letter added to one needs its
    // plain counterpart at the same place in the other, or the index taken from the first would
    // point to the wrong letter or past the end.
    static const QString de = QString::fromUtf8("ÀÁÂÃÄÈÉÊËÌÍÎÏÒÓÔÕÖÙÚÛÜàáâãäèéêëìíîïòóôõöùúûü");
    static const QString para = "AAAAAEEEEIIIIOOOOOUUUUaaaaaeeeeiiiiooooouuuu";
    QString r = texto;
    for (QChar& c : r) {
        if (ponto.contains(c)) c = '.';
        const int i = de.indexOf(c);
        if (i >= 0) c = para[i];
    }
    return r;
}

// --- Exits ---------------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::DBEdit20Exit() {
    if (!emEdicao() || DBEdit20->text().trimmed().isEmpty()) return;
    db::Query& t = titulo();
    // The permission check comes first because it throws: a refused company neither changes the
    // place of charge nor gets a name. An empty company was already let through above without any
    // check.
    VerificaEmpresaPermitida(t.fieldByName("CODIGO_EMPRESA").value(), DBEdit20);
    AplicaLocalCobrancaUsuario();
    t.fieldByName("RAZAO_SOCIAL_EMPRESA").setValue(
        valor("SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E", {{"E", t.fieldByName("CODIGO_EMPRESA").value()}}));
}

// The place of charge must pass the same permission test as the company, but leaving it does not
// bring back the user's configured place.
void TF_Titulo_Pagar_Detalhe::DBEdit13Exit() {
    if (!emEdicao() || DBEdit13->text().trimmed().isEmpty()) return;
    db::Query& t = titulo();
    VerificaEmpresaPermitida(t.fieldByName("CODIGO_EMPRESA_LOCAL").value(), DBEdit13);
    t.fieldByName("RAZAO_SOCIAL_LOCAL").setValue(valor("SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E",
                                                       {{"E", t.fieldByName("CODIGO_EMPRESA_LOCAL").value()}}));
}

// Unlike most exits here, this one does not skip an empty control: a blank code matches no species
// and is refused like an unknown one.
void TF_Titulo_Pagar_Detalhe::DBEdit15Exit() {
    if (!emEdicao()) return;
    db::Query& t = titulo();
    // MAX yields one row even when nothing matches, so an unknown species and one not linked to
    // the user both arrive as an empty description.
    const QString descricao =
        valor("SELECT MAX(E.DESCRICAO) FROM KORVA_FIN.ESPECIE_TITULO E JOIN KORVA_FIN.ESPECIE_TITULO_USUARIO U ON\n"
              " U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO WHERE E.CODIGO_ESPECIE = :C AND UPPER(TRIM(U.USUARIO)) = :U",
              {{"C", t.fieldByName("CODIGO_ESPECIE").value()}, {"U", usuario()}})
            .toString();
    if (descricao.isEmpty()) {
        ui::showMessage("Espécie de título não permitida para o usuário! Por favor, verifique!", ui::MessageKind::Information);
        // The control, the code and the description are all emptied before the abort, so no part
        // of the refused species stays on the title.
        DBEdit15->clear();
        t.fieldByName("CODIGO_ESPECIE").setValue(QVariant());
        t.fieldByName("DESCRICAO_ESPECIE_TITULO").setValue(QVariant());
        ui::silentAbort();
    }
    t.fieldByName("DESCRICAO_ESPECIE_TITULO").setValue(descricao);
}

void TF_Titulo_Pagar_Detalhe::DBEdit1Exit() {
    if (!titulo().active()) return;
    const QString limpo = LimpaNumeroTitulo(DBEdit1->text());
    // The cleaned number is written only if it differs from the stored text, so passing through
    // the field does not count as a change.
    if (emEdicao() && titulo().fieldByName("NUMERO_TITULO").asString() != limpo) titulo().fieldByName("NUMERO_TITULO").setValue(limpo);
}

void TF_Titulo_Pagar_Detalhe::DBEdit2Exit() {
    if (!emEdicao() || DBEdit2->text().trimmed().isEmpty()) return;
    db::Query& t = titulo();
    const db::ResultSet r = conexao().select(
        // The situation as the database rules it, which may block a supplier whose stored situation is active.
        "SELECT CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, KORVA_MAT.SITUACAO_FORNECEDOR(CODIGO_FORNECEDOR) SITUACAO, TIPO_PESSOA,\n"
        " ID_ENTIDADE FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :F AND NVL(SITUACAO, 'A') IN ('A', 'B')",
        {{"F", t.fieldByName("CODIGO_FORNECEDOR").value()}});
    // Suppliers whose stored situation is neither A nor B are filtered out by the query and look
    // the same as an unknown code: the name is blanked and the exit ends without a message.
    if (r.rows.isEmpty()) {
        t.fieldByName("RAZAO_SOCIAL_FORNECEDOR").setValue(QVariant());
        return;
    }
    t.fieldByName("RAZAO_SOCIAL_FORNECEDOR").setValue(r.rows[0].value(1));
    t.fieldByName("CGC_FORNECEDOR").setValue(r.rows[0].value(2));
    t.fieldByName("TIPO_PESSOA_FORNECEDOR").setValue(r.rows[0].value(4));
    // The supplier's data is filled in before the two refusals, so the user sees which supplier is
    // meant. A supplier without an entity skips the first test; only an entity reported as 0 is
    // refused.
    if (!r.rows[0].value(5).isNull() && EntidadeAtiva(r.rows[0].value(5).toDouble()) == 0)
        recusa("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
    if (r.rows[0].value(3).toString() == "B") {
        ui::showMessage("Não é possível realizar esta operação com um fornecedor bloqueado", ui::MessageKind::Warning,
                        "Fornecedor bloqueado");
        DBEdit2->setFocus();
        ui::silentAbort();
    }
}

// Runs only for titles of origin T. The contract must be of kind FO, DP or CG and either name the
// title's supplier or name none. There is no test for an edit in progress, so the check also
// applies while browsing.
void TF_Titulo_Pagar_Detalhe::DBEdit18Exit() {
    if (RG_Origem->value() != "T" || DBEdit18->text().trimmed().isEmpty()) return;
    const int n = valor("SELECT COUNT(*) FROM KORVA_FIN.CONTRATO C JOIN KORVA_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO =\n"
                        " C.ID_TIPO_CONTRATO WHERE C.ID_CONTRATO = :C AND TC.TIPO IN ('FO', 'DP', 'CG')\n"
                        "   AND (C.CODIGO_FORNECEDOR = :F OR C.CODIGO_FORNECEDOR IS NULL)",
                        {{"C", titulo().fieldByName("ID_CONTRATO").value()}, {"F", titulo().fieldByName("CODIGO_FORNECEDOR").value()}})
                      .toInt();
    if (n == 0) recusa("Este contrato não pertence a este fornecedor !", ui::MessageKind::Warning, DBEdit18);
}

void TF_Titulo_Pagar_Detalhe::DBEdit10Exit() {
    if (!emEdicao() || DBEdit10->text().trimmed().isEmpty()) return;
    titulo().fieldByName("NOME_BANCO").setValue(
        valor("SELECT NOME FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :B", {{"B", titulo().fieldByName("CODIGO_BANCO").value()}}));
}

void TF_Titulo_Pagar_Detalhe::DBEdit4Exit() {
    db::Query& t = titulo();
    if (emEdicao()) {
        // An empty currency only warns and moves the focus; the exit then continues, so the
        // quotation label and the exchange panel are still brought up to date.
        if (DBEdit4->text().trimmed().isEmpty()) {
            ui::showMessage("Moeda Inválida", ui::MessageKind::Warning);
            DBEdit4->setFocus();
        } else {
            t.fieldByName("DESCRICAO_INDICE").setValue(
                valor("SELECT DESCRICAO FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = :I", {{"I", t.fieldByName("CODIGO_INDICE").value()}}));
            // The charges are shown in the format of VALOR, so that all amounts on the title read
            // alike.
            const QString formato = t.fieldByName("VALOR").displayFormat();
            for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"}) t.fieldByName(c).setDisplayFormat(formato);
        }
    }
    const QVariant moeda = t.fieldByName("CODIGO_INDICE").value();
    const QVariant nacional = ValorConfiguracao("MOEDA_NACIONAL"), estrangeira = ValorConfiguracao("MOEDA_ESTRANGEIRA1");
    // A quotation is shown only for a currency that is neither the national nor the first foreign
    // one. With those set to 1 and 2, currency 3 shows it, while 1, 2 and an empty currency hide
    // it.
    const bool cotacao = !moeda.isNull() && moeda.toDouble() != nacional.toDouble() && moeda.toDouble() != estrangeira.toDouble();
    if (cotacao) {
        const QString texto = DataHoraServidor().date().toString("dd/MM/yyyy") + " - " +
                              valor("SELECT TO_CHAR(KORVA_FIN.VALOR_INDICE(:I, TRUNC(SYSDATE)), 'FM9990D000') FROM DUAL",
                                    {{"I", moeda}})
                                  .toString();
        // The text goes into the title only during an edit, but the label is set regardless, so
        // the quotation is also visible while browsing.
        if (emEdicao()) t.fieldByName("COTACAO_DIA").setValue(texto);
        LabelCotacao->setText("Cotação Dia " + texto);
    }
    LabelCotacao->setVisible(cotacao);
    AtualizaFechamentoCambio();
}

// Leaving the amount first brings the cost lines up to date, which may save the title, and then
// recomputes the fine and daily interest that are percentages of it. The remaining values are
// derived only for a title being inserted; a stored title keeps its own.
void TF_Titulo_Pagar_Detalhe::DBEdit7Exit() {
    GeraCustoTituloPagar();
    dbMultaPercExit();
    dbMoraPercExit();
    db::Query& t = titulo();
    if (t.state() != db::DataSetState::Insert) return;
    const double taxa = CotacaoIndice(t.fieldByName("CODIGO_INDICE").value());
    const double v = t.fieldByName("VALOR").asFloat();
    // With VALOR 100 and a rate of 5, currency 2 gives VALOR_TOTAL 100 and VALOR_TITULO 500, while
    // currency 1 swaps the two. In both cases VALOR_ATUALIZADO is 500 and VALOR_ABERTO stays 100
    // in the title's currency.
    if (t.fieldByName("CODIGO_INDICE").asFloat() != 1) {
        t.fieldByName("VALOR_TOTAL").setValue(v);
        t.fieldByName("VALOR_TITULO").setValue(v * taxa);
    } else {
        t.fieldByName("VALOR_TOTAL").setValue(v * taxa);
        t.fieldByName("VALOR_TITULO").setValue(v);
    }
    t.fieldByName("VALOR_ATUALIZADO").setValue(v * taxa);
    t.fieldByName("VALOR_ABERTO").setValue(v);
    // The exchange values are those of the emission date (a contract's title keeps its own rate).
    Q_Cotacao->close();
    Q_Cotacao->paramByName("ORIGEM").setValue(RG_Origem->value());
    // The title's present VALOR_CAMBIO is handed over before the result below replaces it, and the
    // parameter named HOJE receives the emission date.
    Q_Cotacao->paramByName("VALOR").setValue(t.fieldByName("VALOR_CAMBIO").value());
    Q_Cotacao->paramByName("HOJE").setValue(t.fieldByName("DATA_EMISSAO").value());
    Q_Cotacao->paramByName("CODIGO_INDICE").setValue(t.fieldByName("CODIGO_INDICE").value());
    Q_Cotacao->open();
    t.fieldByName("VALOR_CAMBIO").setValue(Q_Cotacao->fieldByName("VALOR_CAMBIO").value());
    t.fieldByName("COTACAO_HOJE").setValue(Q_Cotacao->fieldByName("COTACAO_HOJE").value());
}

// Proposes the original due date as the due date, but only while that field is empty and its
// editor is enabled; a due date already given is never overwritten.
void TF_Titulo_Pagar_Detalhe::DBDateEdit2Exit() {
    db::Query& t = titulo();
    if (!emEdicao() || !DBDateEdit3->isEnabled() || !t.fieldByName("DATA_VENCIMENTO").isNull()) return;
    if (!t.fieldByName("DATA_VENCIMENTO_ORIGINAL").isNull())
        t.fieldByName("DATA_VENCIMENTO").setValue(t.fieldByName("DATA_VENCIMENTO_ORIGINAL").value());
}

namespace {
// Shared by the exits of the due date and of the discount limit. A limit on the due day itself is
// accepted: with a due date on the 10th, the 10th stays and the 11th is cleared with a message. A
// missing date on either side passes. It does not abort, so the caller continues with the limit
// emptied.
void limiteDesconto(TF_Titulo_Pagar_Detalhe& d) {
    db::Query& t = d.titulo();
    const QDate limite = t.fieldByName("DATA_DESCONTO").asDateTime().date(),
                vencimento = t.fieldByName("DATA_VENCIMENTO").asDateTime().date();
    if (!limite.isValid() || !vencimento.isValid() || limite <= vencimento) return;
    ui::showMessage("ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do Título!",
                    ui::MessageKind::Information);
    t.fieldByName("DATA_DESCONTO").setValue(QVariant());
    if (d.DBDateEdit4->isEnabled() && d.DBDateEdit4->isVisible()) d.DBDateEdit4->setFocus();
}
}  // namespace

void TF_Titulo_Pagar_Detalhe::DBDateEdit3Exit() {
    if (!emEdicao()) return;
    // The missing due date is refused first because limiteDesconto accepts an empty one silently.
    if (titulo().fieldByName("DATA_VENCIMENTO").isNull())
        recusa("Atenção! Informe a data de vencimento! ", ui::MessageKind::Information, DBDateEdit3);
    limiteDesconto(*this);
}

void TF_Titulo_Pagar_Detalhe::DBEdit8Exit() {
    if (!emEdicao()) return;
    // The limit is checked before the net value is computed, because the check may empty
    // DATA_DESCONTO, which that calculation reads.
    limiteDesconto(*this);
    Calcula_Valor_Liquido();
}

// A percentage above 0 determines the fine: 2 on a VALOR of 500 gives 500 * 2 / 100 = 10. With no
// percentage, a fine typed as an amount is left alone. DBEdit7Exit also calls this, so the fine
// follows a changed amount.
void TF_Titulo_Pagar_Detalhe::dbMultaPercExit() {
    db::Query& t = titulo();
    if (emEdicao() && t.fieldByName("JUROS_MULTA").asFloat() > 0)
        t.fieldByName("MULTA").setValue(t.fieldByName("JUROS_MULTA").asFloat() * t.fieldByName("VALOR").asFloat() / 100);
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::dbMoraPercExit() {
    db::Query& t = titulo();
    if (!emEdicao()) return;
    if (t.fieldByName("JUROS_MORA").asFloat() > 0)
        t.fieldByName("MORA_DIARIA").setValue(t.fieldByName("JUROS_MORA").asFloat() * t.fieldByName("VALOR").asFloat() / 100);
    // Daily interest and a fixed interest amount exclude each other, and the one whose field was
    // just left wins. Here that is the daily interest, so VALOR_JUROS goes back to 0; DBEdit12Exit
    // does the reverse.
    if (t.fieldByName("MORA_DIARIA").asFloat() != 0 && t.fieldByName("VALOR_JUROS").asFloat() != 0)
        t.fieldByName("VALOR_JUROS").setValue(0);
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit12Exit() {
    db::Query& t = titulo();
    if (!emEdicao()) return;
    if (t.fieldByName("VALOR_JUROS").asFloat() != 0 && t.fieldByName("MORA_DIARIA").asFloat() != 0) {
        t.fieldByName("MORA_DIARIA").setValue(0);
        // The percentage has to go along with the amount. If it stayed, the next run of
        // dbMoraPercExit, which DBEdit7Exit also triggers, would compute MORA_DIARIA again and
        // wipe the fixed interest just typed.
        t.fieldByName("JUROS_MORA").setValue(0);
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit16Exit() {
    db::Query& t = titulo();
    if (!emEdicao()) return;
    // A daily discount replaces the ordinary one. The limit date is emptied too, as it belongs to
    // the discount that was removed.
    if (t.fieldByName("DESCONTO_DIARIO").asFloat() > 0 && t.fieldByName("DESCONTO").asFloat() > 0) {
        t.fieldByName("DESCONTO").setValue(0);
        t.fieldByName("DATA_DESCONTO").setValue(QVariant());
    }
    Calcula_Valor_Liquido();
}

// The counterpart of DBEdit16Exit: an ordinary discount removes the daily one. It also governs the
// limit date and the discount type, which can be edited only while there is a discount; at 0 the
// date is emptied so that no limit remains without a discount.
void TF_Titulo_Pagar_Detalhe::MovrenDBCalcEdit4Exit() {
    db::Query& t = titulo();
    if (!emEdicao()) return;
    if (t.fieldByName("DESCONTO").asFloat() != 0) {
        DBDateEdit4->setEnabled(true);
        DBComboBox1->setEnabled(true);
        if (t.fieldByName("DESCONTO_DIARIO").asFloat() != 0) t.fieldByName("DESCONTO_DIARIO").setValue(0);
    } else {
        t.fieldByName("DATA_DESCONTO").setValue(QVariant());
        DBDateEdit4->setEnabled(false);
        DBComboBox1->setEnabled(false);
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::dbEdtTaxaBoletoExit() {
    if (emEdicao() && titulo().fieldByName("TAXA_BOLETO").asFloat() != 0) Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::edtFavorecidoExit() {
    db::Query& t = titulo();
    if (!emEdicao() || t.fieldByName("CODIGO_FAVORECIDO").asFloat() == 0) return;
    // A payee is valid only if the supplier's entity has a bank account that names the payee's
    // entity as its beneficiary. Existing as a supplier is not enough. Where several accounts
    // match, the first row returned is taken.
    const db::ResultSet r = conexao().select(
        "SELECT F.RAZAO_SOCIAL, F.CGC, CCE.CODIGO_BANCO, B.NOME, CCE.AGENCIA, CCE.DIGITO_AGENCIA, CCE.CONTA, CCE.DIGITO_CONTA,\n"
        "       CCE.TIPO_PESSOA_FAVORECIDO\n"
        "  FROM KORVA_MAT.FORNECEDOR F\n"
        "  JOIN KORVA_FIN.CONTA_CORRENTE_ENTIDADE CCE ON CCE.ID_ENTIDADE_FAVORECIDO = F.ID_ENTIDADE\n"
        "  LEFT JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = CCE.CODIGO_BANCO\n"
        " WHERE F.CODIGO_FORNECEDOR = :FAV\n"
        "   AND CCE.ID_ENTIDADE = (SELECT ID_ENTIDADE FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :F)",
        {{"FAV", t.fieldByName("CODIGO_FAVORECIDO").value()}, {"F", t.fieldByName("CODIGO_FORNECEDOR").value()}});
    if (r.rows.isEmpty()) {
        // The payee's visible data is emptied before the refusal, so the details of an earlier
        // payee do not remain beside the rejected code.
        for (const char* c : {"RAZAO_FAVORECIDO", "CGC_FAVORECIDO", "BANCO_FAV", "CODIGO_AGENCIA_FAV", "CONTA_CORRENTE_FAV"})
            t.fieldByName(c).setValue(QVariant());
        recusa("Favorecido inválido, ou não ativo no Sistema!", ui::MessageKind::Warning);
    }
    const QVariantList& l = r.rows[0];
    t.fieldByName("RAZAO_FAVORECIDO").setValue(l.value(0));
    t.fieldByName("CGC_FAVORECIDO").setValue(l.value(1));
    // Each bank detail is kept twice: joined by a hyphen for reading, so agency 123 with digit 4
    // becomes "123-4", and as separate parts in the fields that end in CCE.
    t.fieldByName("BANCO_FAV").setValue(l.value(2).toString() + "-" + l.value(3).toString());
    t.fieldByName("CODIGO_AGENCIA_FAV").setValue(l.value(4).toString() + "-" + l.value(5).toString());
    t.fieldByName("CONTA_CORRENTE_FAV").setValue(l.value(6).toString() + "-" + l.value(7).toString());
    t.fieldByName("CODIGO_BANCO_FAVORECIDO_CCE").setValue(l.value(2));
    t.fieldByName("TIPO_PESSOA_FAVORECIDO_CCE").setValue(l.value(8));
    t.fieldByName("CONTA_FAVORECIDO_CCE").setValue(l.value(6));
    t.fieldByName("DIGITO_CONTA_FAVORECIDO_CCE").setValue(l.value(7));
    t.fieldByName("AGENCIA_FAVORECIDO_CCE").setValue(l.value(4));
    t.fieldByName("DIGITO_AGENCIA_CCE").setValue(l.value(5));
    // Must come after TIPO_PESSOA_FAVORECIDO_CCE has been set, since the label and the mask are
    // chosen from it.
    MascaraFavorecido();
}

void TF_Titulo_Pagar_Detalhe::MascaraFavorecido() {
    db::Query& t = titulo();
    if (!t.active()) return;
    const QString tipo = t.fieldByName("TIPO_PESSOA_FAVORECIDO_CCE").asString();
    // Types other than J are labelled CPF, but the query returns a mask only for J and F; for
    // another type DECODE yields null and the mask is empty.
    lblCGCFavorecido->setCaption(tipo == "J" ? "CNPJ" : "CPF");
    t.fieldByName("CGC_FAVORECIDO")
        .setEditMask(valor("SELECT DECODE(:TIPO_ENTIDADE, 'J', MASCARA_CNPJ, 'F', MASCARA_CPF) FROM KORVA.CONFIG_KORVA",
                           {{"TIPO_ENTIDADE", tipo}})
                         .toString());
    edtCGCFavorecido->reset();
}

void TF_Titulo_Pagar_Detalhe::edtOrdemExpExit() {
    lblOrdemVenda->setCaption(valor("SELECT DESCRICAO FROM KORVA_VEN.ORDEM_VENDA WHERE ID_ORDEM_VENDA = :O",
                                    {{"O", titulo().fieldByName("ID_ORDEM_VENDA").value()}})
                                  .toString());
}

// --- Lookups -------------------------------------------------------------------------------------------

namespace {
// The common last step of most lookups. A null choice leaves the title as it was and does not even
// start an edit. Otherwise the field is set and the control's exit handler is run, so a picked
// code meets the same checks and fills the same descriptions as a typed one; a refusal there ends
// the click as well. With a null edit the value is only stored.
void escolhe(TF_Titulo_Pagar_Detalhe& d, const char* campo, const QVariant& v, ui::DBEdit* edit) {
    if (v.isNull()) return;
    db::Query& t = d.titulo();
    if (t.state() == db::DataSetState::Browse) t.edit();
    t.fieldByName(campo).setValue(v);
    if (edit && edit->onExit) edit->onExit(edit);
}
// Serves both the company and the place of charge. It applies the same restriction as
// VerificaEmpresaPermitida, so a listed company passes the exit check. The code is the first
// column here, which is why its callers ask for result 1 where most others ask for 2.
const char* kEmpresas =
    "SELECT CODIGO_EMPRESA \"Código Empresa\", RAZAO_SOCIAL \"Razão Social\" FROM KORVA_FIS.EMPRESA\n"
    " WHERE CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS WHERE USUARIO = USER)\n"
    "   AND UPPER(RAZAO_SOCIAL) LIKE :WordSearch ORDER BY RAZAO_SOCIAL";
}  // namespace

void TF_Titulo_Pagar_Detalhe::b_EmpresaClick() { escolhe(*this, "CODIGO_EMPRESA", pesquisa(kEmpresas, 1), DBEdit20); }
void TF_Titulo_Pagar_Detalhe::B_LocalClick() { escolhe(*this, "CODIGO_EMPRESA_LOCAL", pesquisa(kEmpresas, 1), DBEdit13); }

// Lists only species linked to the user, the same condition DBEdit15Exit tests afterwards.
void TF_Titulo_Pagar_Detalhe::B_EspecieClick() {
    escolhe(*this, "CODIGO_ESPECIE",
            pesquisa("SELECT E.DESCRICAO \"Descrição\", E.CODIGO_ESPECIE \"Código\" FROM KORVA_FIN.ESPECIE_TITULO E\n"
                     " WHERE EXISTS (SELECT 1 FROM KORVA_FIN.ESPECIE_TITULO_USUARIO U WHERE U.ID_ESPECIE_TITULO =\n"
                     "   E.SEQUENCIAL_ESPECIE_TITULO AND UPPER(TRIM(U.USUARIO)) = :U)\n"
                     "   AND UPPER(E.DESCRICAO) LIKE :WordSearch ORDER BY E.DESCRICAO",
                     2, {{"U", usuario()}}),
            DBEdit15);
}

// The list is narrower than what may be typed: it offers only suppliers stored as active and with
// an entity. DBEdit2Exit still has to run on the choice, because the database function can report
// such a supplier as blocked.
void TF_Titulo_Pagar_Detalhe::b_FornecedorClick() {
    escolhe(*this, "CODIGO_FORNECEDOR",
            pesquisa("SELECT F.RAZAO_SOCIAL \"Nome\", F.CODIGO_FORNECEDOR \"Código\", F.CGC \"CNPJ\", F.NOME_FANTASIA \"Nome Fantasia\"\n"
                     "  FROM KORVA_MAT.FORNECEDOR F WHERE NVL(F.SITUACAO, 'A') = 'A' AND F.ID_ENTIDADE IS NOT NULL\n"
                     "   AND UPPER(F.RAZAO_SOCIAL) LIKE :WordSearch ORDER BY F.RAZAO_SOCIAL",
                     2),
            DBEdit2);
}

void TF_Titulo_Pagar_Detalhe::b_BancoClick() {
    escolhe(*this, "CODIGO_BANCO",
            pesquisa("SELECT NOME \"Banco\", CODIGO_BANCO \"Código\" FROM KORVA_FIN.BANCO WHERE UPPER(NOME) LIKE :WordSearch\n"
                     " ORDER BY NOME",
                     2),
            DBEdit10);
}

void TF_Titulo_Pagar_Detalhe::b_indiceClick() {
    escolhe(*this, "CODIGO_INDICE",
            pesquisa("SELECT DESCRICAO \"Descricao\", CODIGO_INDICE \"Código\" FROM KORVA_FIN.INDICE WHERE UPPER(DESCRICAO) LIKE\n"
                     " :WordSearch ORDER BY DESCRICAO",
                     2),
            DBEdit4);
}

// The title's supplier's contracts (and those without supplier) of the supplier, payment and guarantee kinds.
void TF_Titulo_Pagar_Detalhe::B_ContratoClick() {
    // The contract's own supplier counts first and that of its type second; a contract with
    // neither is offered for any supplier. The search word is matched against the contract number
    // or the type's description.
    const QVariant v = pesquisa(
        "SELECT C.CODIGO_EMPRESA \"Empresa\", C.ID_CONTRATO \"Contrato\", NVL(C.CODIGO_FORNECEDOR, TC.CODIGO_FORNECEDOR_TIT)\n"
        "  \"Fornecedor\", C.DATA_EMISSAO \"Emissão\", C.DATA_VENCIMENTO \"Vencimento\", C.VALOR \"Valor\"\n"
        "  FROM KORVA_FIN.CONTRATO C JOIN KORVA_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO\n"
        " WHERE TC.TIPO IN ('FO', 'DP', 'CG')\n"
        "   AND (NVL(C.CODIGO_FORNECEDOR, TC.CODIGO_FORNECEDOR_TIT) IS NULL OR NVL(C.CODIGO_FORNECEDOR, TC.CODIGO_FORNECEDOR_TIT) = :F)\n"
        "   AND (TO_CHAR(C.ID_CONTRATO) LIKE :WordSearch OR UPPER(NVL(TC.DESCRICAO, ' ')) LIKE :WordSearch)\n"
        " ORDER BY C.ID_CONTRATO",
        2, {{"F", titulo().fieldByName("CODIGO_FORNECEDOR").value()}});
    // The contract is only taken: its check runs when the field is left.
    escolhe(*this, "ID_CONTRATO", v, nullptr);
}

void TF_Titulo_Pagar_Detalhe::b_MatriculaClick() {
    const QVariant v = pesquisa(
        "SELECT M.ID_MATRICULA \"Matricula\", M.ANO \"Ano\", P.ID_PESSOA \"Código\", P.NOME \"Aluno\", M.SITUACAO \"Situação\"\n"
        "  FROM KORVA_ACAD.MATRICULA M JOIN KORVA_ACAD.PESSOA P ON P.ID_PESSOA = M.ID_PESSOA\n"
        "  JOIN KORVA_ACAD.SERIE S ON S.ID_SERIE = M.ID_SERIE JOIN KORVA_ACAD.CURSO C ON C.ID_CURSO = S.ID_CURSO\n"
        " WHERE C.CODIGO_EMPRESA = :E AND UPPER(P.NOME) LIKE :WordSearch ORDER BY P.NOME, M.ANO",
        1, {{"E", titulo().fieldByName("CODIGO_EMPRESA").value()}});
    // The number is stored as text. A null choice is passed on unconverted because in Qt 6 a
    // variant holding an empty string is not null, and escolhe would then take a cancelled search
    // for a choice.
    escolhe(*this, "DOCUMENTO", v.isNull() ? v : QVariant(v.toString()), dbdtDocumento);
}

void TF_Titulo_Pagar_Detalhe::btnFavorecidoClick() {
    const QVariant fornecedor = titulo().fieldByName("CODIGO_FORNECEDOR").value();
    // The payees are read from the accounts of the supplier's entity, so without a supplier there
    // is nothing to search and the click is refused.
    if (fornecedor.isNull() || fornecedor.toDouble() == 0) recusa("Informe o Fornecedor!");
    const QVariant v = pesquisa(
        "SELECT F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\", CCE.CONTA || '-' || CCE.DIGITO_CONTA \"Conta\",\n"
        "  CCE.AGENCIA || '-' || CCE.DIGITO_AGENCIA \"Agência\", F.CGC \"CNPJ\"\n"
        "  FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE CCE JOIN KORVA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO\n"
        " WHERE CCE.ID_ENTIDADE = (SELECT ID_ENTIDADE FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :F)\n"
        "   AND UPPER(F.RAZAO_SOCIAL) LIKE :WordSearch ORDER BY F.RAZAO_SOCIAL",
        1, {{"F", fornecedor}});
    escolhe(*this, "CODIGO_FAVORECIDO", v, edtFavorecido);
}

void TF_Titulo_Pagar_Detalhe::btnOrdemVendaClick() {
    const QVariant v = pesquisa(
        "SELECT O.DESCRICAO \"Descrição\", O.ID_ORDEM_VENDA \"Nº Orden de Venda\", O.NUMERO_REFERENCIA_FRIGORIFICO\n"
        "  \"N° Ref. Frigorífico\", O.NUMERO_REFERENCIA_CLIENTE \"N° Ref. Cliente\" FROM KORVA_VEN.ORDEM_VENDA O\n"
        " WHERE UPPER(NVL(O.DESCRICAO, ' ')) LIKE :WordSearch OR TO_CHAR(O.ID_ORDEM_VENDA) LIKE :WordSearch\n"
        " ORDER BY O.ID_ORDEM_VENDA",
        2);
    if (v.isNull()) return;
    db::Query& t = titulo();
    if (t.state() == db::DataSetState::Browse) t.edit();
    // The control's text is set by hand here, besides the field, which is why this lookup does not
    // go through escolhe. The exit at the end then shows the order's description.
    edtOrdemExp->setText(v.toString());
    t.fieldByName("ID_ORDEM_VENDA").setValue(v);
    if (edtOrdemExp->onExit) edtOrdemExp->onExit(edtOrdemExp);
}

// --- Cost apportionment --------------------------------------------------------------------------------

bool TF_Titulo_Pagar_Detalhe::PermiteAlterarDistribuicao(int acao) {
    // acao is 0 to add, 1 to change and any other value to delete; it only selects the verb in the
    // messages, the permission being the same for all three. The method never returns false: a
    // refusal leaves through recusa, so callers may ignore the result.
    const QString verbo = acao == 0 ? "adicionar" : acao == 1 ? "alterar" : "excluir";
    const QVariant pode = valor("SELECT /*PRG #4050*/ MAX(NVL(PERMITE_EXCLUIR_DISTRIB_FIN, 0)) FROM KORVA_RH.FUNCIONARIO\n"
                                " WHERE USERNAME = USER");
    // A user without an employee record yields null from MAX and is refused like one whose flag is
    // 0.
    if (pode.isNull() || pode.toInt() == 0)
        recusa("Usuário não possui permissão para " + verbo + " a Distribuição Financeira !", ui::MessageKind::Information);
    const QString s = titulo().fieldByName("SITUACAO_APROVACAO").asString();
    // The second permission matters only when payment approval is switched on, the title stands at
    // A or V, and its origin is not P.
    if (ValorConfiguracao("APROVACAO_PAGAMENTO").toInt() == 1 && (s == "A" || s == "V") &&
        titulo().fieldByName("ORIGEM").asString() != "P") {
        const QVariant altera = valor("SELECT MAX(NVL(ALTERAR_DISTRIBUICAO, 0)) FROM KORVA_RH.FUNCIONARIO WHERE USERNAME = USER");
        if (!altera.isNull() && altera.toInt() == 0)
            recusa("Usuário não possui permissão para " + verbo +
                       " a Distribuição Financeira de Títulos Aprovados ou Vistados !",
                   ui::MessageKind::Information);
    }
    return true;
}

void TF_Titulo_Pagar_Detalhe::b_adicionaClick() {
    PermiteAlterarDistribuicao(0);
    db::Query& t = titulo();
    const bool mudouValor = t.state() != db::DataSetState::Insert && t.fieldByName("VALOR").value() != t.fieldByName("VALOR").oldValue();
    // A title that is merely browsed is only put in edit by this click, and the line window opens
    // on a later one. A title already being edited or inserted is saved first, so the new line
    // refers to a stored title.
    if (emEdicao() || mudouValor) {
        Gravar(t);
    } else {
        t.edit();
        desabilita_origem_avulso();
        return;
    }
    // In return mode the row is inserted here and the window edits it directly; otherwise the
    // window is handed the query and runs the new record itself. The same split recurs in the
    // handlers below.
    if (lista_->utiliza_devolucao == 1) {
        Q_Custo_Titulo_Pagar->insert();
        custo_->showModal();
    } else {
        if (t.state() == db::DataSetState::Browse) t.edit();
        custo_->NovoRegistro(*Q_Custo_Titulo_Pagar);
    }
    // The save can leave the title browsing, so it is put back in edit for the user to continue.
    if (t.state() == db::DataSetState::Browse) t.edit();
    desabilita_origem_avulso();
}

void TF_Titulo_Pagar_Detalhe::b_modificaClick() {
    PermiteAlterarDistribuicao(1);
    if (!b_modifica->isEnabled() || Q_Custo_Titulo_Pagar->isEmpty()) return;
    db::Query& t = titulo();
    // The title is saved beforehand only if it is new or its amount changed; other pending edits
    // stay pending while the line is changed.
    if (t.state() == db::DataSetState::Insert || t.fieldByName("VALOR").value() != t.fieldByName("VALOR").oldValue()) Gravar(t);
    if (lista_->utiliza_devolucao == 1) {
        Q_Custo_Titulo_Pagar->edit();
        custo_->showModal();
    } else {
        custo_->AlteraRegistro(*Q_Custo_Titulo_Pagar);
    }
}

void TF_Titulo_Pagar_Detalhe::b_excluiClick() {
    PermiteAlterarDistribuicao(2);
    if (Q_Custo_Titulo_Pagar->isEmpty()) return;
    if (lista_->utiliza_devolucao == 1)
        Q_Custo_Titulo_Pagar->deleteRecord();
    else
        custo_->ExcluiRegistro(*Q_Custo_Titulo_Pagar);
    abreTotalCusto();
    // The totals are reopened after the deletion, so the warning states what is now missing. If
    // A_DISTRIBUIR comes back as 400, the message says 400; an empty total means nothing is
    // apportioned, and the title's whole VALOR is named instead.
    if (!Q_Total_Custo->isEmpty() && Q_Total_Custo->fieldByName("A_DISTRIBUIR").asFloat() > 0)
        ui::showMessage("Atenção! Faltam " + Q_Total_Custo->fieldByName("A_DISTRIBUIR").asString() +
                            " a serem distribuídos na apuração dos custos!!!",
                        ui::MessageKind::Warning);
    else if (Q_Total_Custo->isEmpty())
        ui::showMessage("Atenção! Faltam " + titulo().fieldByName("VALOR").asString() +
                            " a serem distribuídos na apuração dos custos!!!",
                        ui::MessageKind::Warning);
}

void TF_Titulo_Pagar_Detalhe::GeraCustoTituloPagar() {
    db::Query& t = titulo();
    if (!t.active() || t.isEmpty()) return;
    if (DBEdit7 && DBEdit7->hasFocus() && dbMultaPerc) dbMultaPerc->setFocus();
    const QVariant nota = t.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    const QVariant chave = t.fieldByName("SEQUENCIAL_TITULO_PAGAR").value();
    // The note's lines are taken for a stored title issued since costs moved to the notes, when it has no
    // line yet or its value changed; lines adjusted by hand otherwise stay.
    const bool gravado = valor("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T", {{"T", chave}}).toInt() > 0;
    const QDate desde = dataCustoNota();
    const QDate emissao = t.fieldByName("DATA_EMISSAO").asDateTime().date();
    const bool semLinhas =
        valor("SELECT COUNT(*) FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T", {{"T", chave}}).toInt() == 0;
    const bool mudouValor = t.fieldByName("VALOR").value() != t.fieldByName("VALOR").oldValue();
    // Every condition must hold: a note, a stored title, no lines or a changed amount, and an
    // emission date on or after the starting day. If costs moved to the notes on the 1st, a title
    // issued that day qualifies and one issued the day before does not.
    if (!nota.isNull() && gravado && (semLinhas || mudouValor) && desde.isValid() && emissao.isValid() && desde <= emissao) {
        // The package reads the stored value: a title in edit is saved first (a refused save writes nothing).
        if (t.state() == db::DataSetState::Edit) Gravar(t);
        // The due date shown in the control takes precedence over the field; the field serves when
        // the control is missing or holds no valid date.
        const QDate vencimento = DBDateEdit3 ? DBDateEdit3->date() : QDate();
        db::Params p;
        p.add("P_NOTA", nota);
        p.add("P_TITULO", chave);
        p.add("P_VENCIMENTO", vencimento.isValid() ? QVariant(QDateTime(vencimento, QTime())) : t.fieldByName("DATA_VENCIMENTO").value());
        try {
            conexao().execute("BEGIN KORVA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(:P_NOTA, :P_TITULO, :P_VENCIMENTO); END;",
                              &p);
        } catch (const ui::Abort&) {
            throw;
        } catch (const std::exception& e) {
            ui::showMessage("Erro ao atualizar a Distribuição Financeira. (" + ui::exceptionText(e) + ")", ui::MessageKind::Error);
        }
    }
    // Callers rely on the lines being reopened, regenerated or not.
    abreCustos();
}

void TF_Titulo_Pagar_Detalhe::Verifica_Rateio() {
    if (!AtivaOuDesativa) return;
    db::Query& t = titulo();
    // A title with no amount has nothing to apportion and is not checked.
    if (!t.active() || t.isEmpty() || t.fieldByName("VALOR").asFloat() == 0) return;
    // Only species that must be fully apportioned are checked: the species as typed, its key being set
    // only when the title is saved.
    if (valor("SELECT NVL(MAX(OBRIGATORIO_RATEIO_CUSTO_PAGAR), 0) FROM KORVA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :E",
              {{"E", t.fieldByName("CODIGO_ESPECIE").value()}})
            .toInt() != 1)
        return;
    const double linhas = valor("SELECT NVL(SUM(VALOR), 0) FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                                {{"T", t.fieldByName("SEQUENCIAL_TITULO_PAGAR").value()}})
                              .toDouble();
    // The two values compared as two-decimal texts: binary residues of the sum, below a cent, never count.
    const QString formato = "##,###,###,##0.00";
    // Lines of 0.1 and 0.2 add up to 0.30000000000000004 in binary, but both sides read "0.30" and
    // match. The sum is taken from the stored lines, while the total is the VALOR now in the data
    // set.
    const QString soma = db::formatFloat(formato, linhas), total = db::formatFloat(formato, t.fieldByName("VALOR").asFloat());
    if (soma == total) return;
    // These two steps prepare for the refusal and must come before it, since recusa does not
    // return: the instalment window's new key is reset, and the title is put in edit so that the
    // amount can be corrected.
    if (parcelas_) parcelas_->v_new_sequencial = 0;
    if (t.state() == db::DataSetState::Browse) t.edit();
    recusa("O total do rateio custo ( " + soma + " ) não confere com o \r\nvalor do título ( " + total + " ) !");
}

void TF_Titulo_Pagar_Detalhe::SpeedButton4Click() {
    Edit2->setFocus();
    TF_PesquisaGlobal5 p;
    const QVariant v = p.Open("SELECT /*PRG #4044*/ T.ID_TABELA_RATEIO \"Tabela\", T.DESCRICAO \"Descrição\" FROM KORVA_GER.TABELA_RATEIO T",
                              1, 1, 1, pgWordSearch);
    // The key arrives as a number and is shown without decimals, 12.0 as "12", because
    // SpeedButton5Click reads this text back and looks the table up by it.
    if (!v.isNull()) Edit2->setText(QString::number(qint64(v.toDouble())));
}

void TF_Titulo_Pagar_Detalhe::SpeedButton5Click() {
    db::Query& t = titulo();
    const bool mudouValor = t.state() != db::DataSetState::Insert && t.fieldByName("VALOR").value() != t.fieldByName("VALOR").oldValue();
    // The package below is given only keys, so pending changes are saved before it runs. A settled
    // title in edit is saved only if its amount changed.
    if (t.state() == db::DataSetState::Insert || mudouValor ||
        (t.state() == db::DataSetState::Edit && t.fieldByName("DATA_BAIXA").isNull())) {
        if (lista_->utiliza_devolucao == 1)
            Gravar(t);
        else
            Grava();
        if (t.state() == db::DataSetState::Browse) t.edit();
    }
    const QString texto = Edit2->text().trimmed();
    if (texto.isEmpty()) return;
    // The question names the table: its number and description, read from the typed number; a number
    // that names no table stops here.
    const QVariant tabela = texto.toDouble();
    const db::ResultSet r =
        conexao().select("SELECT DESCRICAO FROM KORVA_GER.TABELA_RATEIO WHERE ID_TABELA_RATEIO = :R", {{"R", tabela}});
    if (r.rows.isEmpty()) recusa("Tabela de rateio " + texto + " não cadastrada!", ui::MessageKind::Information, Edit2);
    Label44->setCaption(texto + " - " + r.rows[0].value(0).toString());
    if (ui::ask("Deseja incluir a Distribuição Financeira com base na Tabela " + Label44->caption() + "?", ui::Buttons::YesNo) !=
        ui::mrYes)
        return;
    db::Params p;
    p.add("P_TABELA", tabela);
    p.add("P_TITULO", t.fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
    conexao().execute("BEGIN KORVA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR(:P_TABELA, :P_TITULO); END;", &p);
    // The package inserts the lines directly in the database, so the open data set does not show
    // them until it is read again.
    abreCustos();
}

// --- Payment modalities --------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::SpeedButton1Click() {
    if (!SpeedButton1->isEnabled() || !emEdicao()) return;
    db::Query& t = titulo();
    if (lista_->utiliza_devolucao == 1) {
        // The title is saved before the modality is inserted, in either mode, so the new row
        // belongs to a stored title.
        Gravar(t);
        Q_Titulo_Modalidade->insert();
        modalidade_->showModal();
    } else {
        Grava();
        if (t.state() == db::DataSetState::Browse) t.edit();
        modalidade_->NovoRegistro(*Q_Titulo_Modalidade);
    }
    // A title whose entry note is closed is not put back in edit at this point.
    if (!v_nota_entrada_fechado && t.state() == db::DataSetState::Browse) t.edit();
    abreModalidades();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton2Click() {
    if (Q_Titulo_Modalidade->isEmpty()) return;
    db::Query& t = titulo();
    // Only a title still being inserted is saved first; for a stored one, changing a modality
    // leaves its pending edits untouched.
    if (t.state() == db::DataSetState::Insert) {
        if (lista_->utiliza_devolucao == 1)
            Gravar(t);
        else
            Grava();
        if (t.state() == db::DataSetState::Browse) t.edit();
    }
    if (lista_->utiliza_devolucao == 1) {
        Q_Titulo_Modalidade->edit();
        modalidade_->showModal();
    } else {
        modalidade_->AlteraRegistro(*Q_Titulo_Modalidade);
    }
    abreModalidades();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton3Click() {
    if (!SpeedButton3->isEnabled() || Q_Titulo_Modalidade->isEmpty()) return;
    // In return mode the row is deleted straight from the data set, so only the totals need
    // reading again; otherwise the window deletes it and both are refreshed through
    // abreModalidades.
    if (lista_->utiliza_devolucao == 1) {
        Q_Titulo_Modalidade->deleteRecord();
        Q_Total_Modalidade->close();
        Q_Total_Modalidade->open();
        return;
    }
    modalidade_->ExcluiRegistro(*Q_Titulo_Modalidade);
    abreModalidades();
}

// --- Occurrences ---------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::b_add_ocorrenciaClick() {
    db::Query& t = titulo();
    // A new title is saved before the occurrence is added, and so is an edited one that is not
    // settled. A settled title in edit is not saved here.
    if ((t.state() == db::DataSetState::Edit && t.fieldByName("DATA_BAIXA").isNull()) || t.state() == db::DataSetState::Insert) {
        if (lista_->utiliza_devolucao == 1)
            Gravar(t);
        else
            Grava();
    }
    ocorrencia_->NovoRegistro(*Q_HistoricoOcorrencia);
    // Some kinds change the title in the database when the occurrence is stored, so the title is
    // reloaded before it returns to edit. Editing the old copy could write the former values back.
    RecarregaTitulo();
    if (t.state() == db::DataSetState::Browse) t.edit();
    Q_HistoricoOcorrencia->close();
    Q_HistoricoOcorrencia->open();
}

void TF_Titulo_Pagar_Detalhe::b_del_ocorrenciaClick() {
    if (!Q_HistoricoOcorrencia->active() || Q_HistoricoOcorrencia->isEmpty()) return;
    db::Query& o = *Q_HistoricoOcorrencia;
    // Two permissions are needed: the employee's general right to delete occurrences, where a
    // missing record counts as no, and then the right to this particular kind.
    const QVariant pode = valor("SELECT MAX(NVL(PERMITE_EXCLUIR_OCORRENCIA, 0)) FROM KORVA_RH.FUNCIONARIO WHERE USERNAME = :U",
                                {{"U", UsuarioBanco().trimmed()}});
    if (pode.isNull() || pode.toInt() == 0)
        recusa("Usuário não possui permissão para excluir a Ocorrência !", ui::MessageKind::Information);
    if (valor("SELECT KORVA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(:O) FROM DUAL", {{"O", o.fieldByName("ID_OCORRENCIA_PAGAR").value()}})
            .toInt() == 0)
        recusa("Operação não permitida! Usuário: \"" + UsuarioBanco() +
               "\", não tem permissão na Ocorrência à pagar.  Por favor, verifique!");
    db::Query& t = titulo();
    if (t.state() == db::DataSetState::Edit && t.fieldByName("DATA_BAIXA").isNull()) {
        if (lista_->utiliza_devolucao == 1)
            Gravar(t);
        else
            Grava();
    }
    // An occurrence that came from a logistics occurrence is not deleted here; the message sends
    // the user to the window that owns it.
    if (o.fieldByName("ID_OCORRENCIA_LOGISTICA").asFloat() > 0)
        recusa("Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (" +
                   o.fieldByName("ID_OCORRENCIA_LOGISTICA").asString() +
                   "). Por favor, efetue a exclusão pela tela de Ocorrência de Logística.",
               ui::MessageKind::Information);
    // The beforeDelete rule that the occurrence editor installed on this query can still refuse
    // the deletion, for instance when a newer occurrence has also updated the title.
    if (lista_->utiliza_devolucao == 1)
        o.deleteRecord();
    else
        ocorrencia_->ExcluiRegistro(o);
    RecarregaTitulo();
    if (t.state() == db::DataSetState::Browse) t.edit();
}

// --- Attachments ---------------------------------------------------------------------------------------

// Return mode: the entry window works on the attachment rows directly, then the row is posted and applied.
void TF_Titulo_Pagar_Detalhe::anexoDevolucao(bool novo) {
    db::Query& a = *Q_TituloPagarAnexos;
    // The entry window is pointed at the query by hand because this path does not go through
    // NovoRegistro or AlteraRegistro, which receive it as an argument.
    anexos_->MainTable = &a;
    if (novo)
        a.insert();
    else
        a.edit();
    anexos_->showModal();
    // A row back in browse with no pending updates means that nothing was entered, so there is
    // nothing to store. In any other state Grava posts and applies it.
    if (a.state() == db::DataSetState::Browse && !a.updatesPending()) return;
    anexos_->Grava();
}

// Saves only a title that is being edited or inserted, but leaves it in edit in every case,
// including one that was browsed before the call.
void TF_Titulo_Pagar_Detalhe::salvaTituloParaAnexo() {
    db::Query& t = titulo();
    if (emEdicao()) {
        if (lista_->utiliza_devolucao == 1)
            Gravar(t);
        else
            Grava();
    }
    if (t.state() == db::DataSetState::Browse) t.edit();
}

void TF_Titulo_Pagar_Detalhe::reabreAnexos() {
    Q_TituloPagarAnexos->close();
    Q_TituloPagarAnexos->open();
}

void TF_Titulo_Pagar_Detalhe::B_AdicionaAnexosClick() {
    // Attachments belong to a title being edited: it is saved first, so the attachment has its title.
    if (!B_AdicionaAnexos->isEnabled() || !emEdicao()) return;
    salvaTituloParaAnexo();
    if (lista_->utiliza_devolucao == 1) {
        anexoDevolucao(true);
    } else {
        anexos_->NovoRegistro(*Q_TituloPagarAnexos);
    }
    if (!v_nota_entrada_fechado && titulo().state() == db::DataSetState::Browse) titulo().edit();
    reabreAnexos();
}

void TF_Titulo_Pagar_Detalhe::B_ModificaAnexosClick() {
    if (!B_ModificaAnexos->isEnabled() || Q_TituloPagarAnexos->isEmpty()) return;
    // Unlike adding, changing an attachment does not require the title to be in edit already; this
    // call puts it there.
    salvaTituloParaAnexo();
    if (lista_->utiliza_devolucao == 1) {
        anexoDevolucao(false);
    } else {
        anexos_->AlteraRegistro(*Q_TituloPagarAnexos);
    }
}

void TF_Titulo_Pagar_Detalhe::B_ExcluiAnexosClick() {
    if (!B_ExcluiAnexos->isEnabled() || Q_TituloPagarAnexos->isEmpty()) return;
    if (lista_->utiliza_devolucao == 1) {
        // The deletion is applied and then committed explicitly, in that order, as this path has
        // no window to do it. The title itself is neither saved nor put in edit.
        Q_TituloPagarAnexos->deleteRecord();
        Q_TituloPagarAnexos->applyUpdates();
        Q_TituloPagarAnexos->commitUpdates();
    } else {
        anexos_->ExcluiRegistro(*Q_TituloPagarAnexos);
    }
    reabreAnexos();
}

void TF_Titulo_Pagar_Detalhe::B_AbreAnexoClick() {
    if (Q_TituloPagarAnexos->isEmpty()) return;
    anexos_->abre(Q_TituloPagarAnexos->fieldByName("ID_TITULO_PAGAR_ANEXOS").value(),
                  Q_TituloPagarAnexos->fieldByName("NOME_ARQUIVO").asString());
}

namespace {
// All three values are passed whatever the text uses: the empty commitment checks bind :O as null
// without naming it. A new check built on this helper has to keep the names :E, :EMP and :O.
int conta(const QString& sql, const QVariant& empenho, const QVariant& empresa, const QVariant& objeto = {}) {
    return valor(sql, {{"E", empenho}, {"EMP", empresa}, {"O", objeto}}).toInt();
}

// The number of cost objects linked to the commitment's accounts.
int objetosDaConta(const QVariant& empenho, const QVariant& empresa) {
    return conta(QString("SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO WHERE CO.CODIGO_CONTA_CONTABIL IN (%1)")
                     .arg(pagar::kContasDoEmpenho),
                 empenho, empresa);
}
}  // namespace

void TF_Titulo_Pagar_Detalhe::verificaLinhaCusto(db::Query& q) {
    const QVariant empenho = q.fieldByName("CODIGO_EMPENHO").value(), objeto = q.fieldByName("CODIGO_OBJETO_CUSTO").value();
    const QVariant empresa = titulo().fieldByName("CODIGO_EMPRESA").value();
    const bool unificado = plano_contas_unificado == 1;
    // Stays 0 outside the unified chart. In the tests below it relaxes the rules for an account
    // linked to at most one object, since there is then no choice to verify.
    const int objetos = unificado ? objetosDaConta(empenho, empresa) : 0;
    const bool temObjeto = !objeto.isNull();
    // Objects of the user: through the commitment's accounts (unified chart, active objects) or its links.
    const QString doUsuario =
        unificado ? QString("SELECT COUNT(*) FROM KORVA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 AND O.CODIGO_OBJETO_CUSTO IN (%1)\n"
                            "  AND EXISTS (SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO WHERE CO.CODIGO_OBJETO_CUSTO =\n"
                            "  O.CODIGO_OBJETO_CUSTO AND CO.CODIGO_CONTA_CONTABIL IN (%2))")
                        .arg(pagar::kObjetosDoUsuario, pagar::kContasDoEmpenho)
                  : QString("SELECT COUNT(*) FROM KORVA_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_EMPRESA = :EMP AND EC.CODIGO_EMPENHO = :E\n"
                            "  AND EC.CODIGO_OBJETO_CUSTO IN (%1)")
                        .arg(pagar::kObjetosDoUsuario);
    // Appended to the text chosen above, so its alias must fit that text: O for the unified chart
    // and EC for the commitment links.
    const QString campoObjeto = unificado ? " AND O.CODIGO_OBJETO_CUSTO = :O" : " AND EC.CODIGO_OBJETO_CUSTO = :O";
    // METODO_C skips only these first two tests; those further down run under every configuration.
    if (ValorConfiguracao("CALCULO_FATURAMENTO").toString() != "METODO_C") {
        // In the unified chart, an account with one object passes without a user check, while one
        // with three needs at least one object permitted to the user. Outside it, the user's
        // permission is always required here.
        if (conta(doUsuario, empenho, empresa) == 0 && (!unificado || objetos > 1))
            recusa(unificado ? "Conta Contábil Inexistente ou não permitida para o usuário!"
                             : "Empenho Inexistente ou não permitido para o usuário!");
        // The same count narrowed to the line's object. A line without an object is not judged
        // here.
        if (temObjeto && conta(doUsuario + campoObjeto, empenho, empresa, objeto) == 0 && (!unificado || objetos > 1))
            recusa(unificado ? "Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado para a conta, verifique "
                               "no Plano de Contas Unificado, aba Objeto Custo!"
                             : "Objeto Custo Inexistente ou não permitido para o usuário!");
    }
    // The commitment and the object belong together.
    const int juntos =
        unificado ? conta("SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO JOIN KORVA_FIS.CONTA_CONTABIL CC ON\n"
                          "  CC.CODIGO_CONTA_CONTABIL = CO.CODIGO_CONTA_CONTABIL WHERE CO.CODIGO_OBJETO_CUSTO = :O AND CC.CONTA = :E",
                          empenho, empresa, objeto)
                  : conta("SELECT COUNT(*) FROM KORVA_GER.EMPENHO_CONTA EC JOIN KORVA_GER.EMPENHO EM ON EM.CODIGO_EMPENHO =\n"
                          "  EC.CODIGO_EMPENHO WHERE EC.CODIGO_EMPENHO = :E AND EC.CODIGO_EMPRESA = :EMP AND EC.CODIGO_OBJETO_CUSTO = :O\n"
                          "  AND EM.ATIVO = 1 AND EM.TIPO_EMPENHO_FINANCEIRO = 1",
                          empenho, empresa, objeto);
    // In SQL a null object equals nothing, so a line without one counts 0 here. It is refused
    // outside the unified chart, and within it when the account has two or more objects.
    if (juntos == 0 && (!unificado || objetos >= 2))
        recusa(unificado ? "Conta Contábil não cadastrada ou não permitida para o objeto de custo!"
                         : "Empenho não cadastrado ou não permitido para o objeto de custo!");
    // This repeats the condition tested above, so it can only refuse a line under METODO_C, where
    // the earlier test was skipped.
    if (temObjeto && conta(doUsuario + campoObjeto, empenho, empresa, objeto) == 0 && (!unificado || objetos > 1))
        recusa("Objeto Custo não cadastrado ou não permitido para o usuário!");
    // Applies to every line, whatever the chart or configuration: the commitment's group must be
    // of type D or I.
    if (conta("SELECT COUNT(*) FROM KORVA_GER.EMPENHO EM JOIN KORVA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO =\n"
              "  EM.CODIGO_GRUPO_EMPENHO WHERE EM.CODIGO_EMPENHO = :E AND G.TIPO IN ('D', 'I')",
              empenho, empresa) == 0)
        recusa("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !");
}

void TF_Titulo_Pagar_Detalhe::verificaLinhaCustoUnificado(db::Query& q) {
    if (plano_contas_unificado != 1) return;
    const QVariant empenho = q.fieldByName("CODIGO_EMPENHO").value();
    const QVariant empresa = titulo().fieldByName("CODIGO_EMPRESA").value();
    // The account decides the object first, as in the editor: its only object is taken, an account without
    // cost centres takes none.
    custo_->verifica_conta_contabil(empenho);
    // Read only after the account has been verified, because that step may have changed the line's
    // object.
    const QVariant objeto = q.fieldByName("CODIGO_OBJETO_CUSTO").value();
    // An account with no linked object skips this test. With one or more, the line's object must
    // be active and linked to the account, so an empty object is refused.
    if (objetosDaConta(empenho, empresa) >= 1 &&
        conta(QString("SELECT COUNT(*) FROM KORVA_GER.OBJETO_CUSTO O WHERE O.CODIGO_OBJETO_CUSTO = :O AND O.ATIVO = 1\n"
                      "  AND EXISTS (SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO WHERE CO.CODIGO_OBJETO_CUSTO = :O\n"
                      "  AND CO.CODIGO_CONTA_CONTABIL IN (%1))")
                  .arg(pagar::kContasDoEmpenho),
              empenho, empresa, objeto) == 0)
        recusa("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ");
    // The commitment must be active, financial and in a group of type D or I, and its account must
    // have no child accounts. One failed condition brings the count to 0 and refuses the line; a
    // line without a commitment is not tested.
    if (!empenho.isNull() &&
        conta(QString("SELECT COUNT(*) FROM KORVA_GER.EMPENHO EM JOIN KORVA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO =\n"
                      "  EM.CODIGO_GRUPO_EMPENHO WHERE EM.CODIGO_EMPENHO = :E AND EM.ATIVO = 1 AND EM.TIPO_EMPENHO_FINANCEIRO = 1\n"
                      "  AND G.TIPO IN ('D', 'I') AND EXISTS (SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL CC WHERE\n"
                      "  CC.CODIGO_CONTA_CONTABIL IN (%1) AND NVL(CC.POSSUI_FILHOS, 0) = 0)")
                  .arg(pagar::kContasDoEmpenho),
              empenho, empresa) == 0)
        recusa("Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! ");
}

// The day from which an incoming note's title takes its cost lines from the note; a configuration kept as
// text is read as a day. Invalid when unset.
QDate TF_Titulo_Pagar_Detalhe::dataCustoNota() {
    const QVariant v = ValorConfiguracao("Data_Sistema_Custo_NE");
    if (v.isNull()) return {};
    if (v.typeId() != QMetaType::QString) return v.toDate();
    // Only the first ten characters count, so a time after the day does no harm. Day/month/year is
    // tried first and the ISO form second; text that fits neither gives an invalid date, which
    // callers treat as unset.
    const QDate d = QDate::fromString(v.toString().left(10), "dd/MM/yyyy");
    return d.isValid() ? d : QDate::fromString(v.toString().left(10), Qt::ISODate);
}

bool TF_Titulo_Pagar_Detalhe::custoDaNota() {
    db::Query& t = titulo();
    const QVariant nota = t.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    if (nota.isNull() || t.fieldByName("ORIGEM").asString() != "M") return false;
    const QDate desde = dataCustoNota();
    if (!desde.isValid()) return false;
    // The note itself must be of origin M and have entered on or after the starting day, midnight
    // of that day included. The date compared is the note's entry, whereas GeraCustoTituloPagar
    // compares the title's emission.
    return valor("SELECT /*PRG #1754*/ COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :N\n"
                 "   AND N.ORIGEM = 'M' AND N.DATA_ENTRADA IS NOT NULL AND N.DATA_ENTRADA >= :DESDE",
                 {{"N", nota}, {"DESDE", QDateTime(desde, QTime())}})
               .toInt() > 0;
}
