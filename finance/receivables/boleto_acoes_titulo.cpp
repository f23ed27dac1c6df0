// The slip actions of the receivable editor's "Boleto" tab and the list's slip batch: preview the latest
// slip, issue a new one (one title, or every marked title of the list), e-mail it, and the substitute and
// complementary slips.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "edoc/control/edoc_impressao_boleto.h"
#include "finance/modalities/rel_divergencia_homologacao.h"
#include "finance/receivables/boleto_complementar.h"
#include "finance/receivables/boleto_titulo_receber.h"
#include "finance/receivables/plug_boleto_campos.h"
#include "finance/receivables/titulo_receber_novo.h"
#include "finance/receivables/titulo_receber_novo_detalhe.h"
#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "framework/notify.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/format.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

namespace {

// Every statement in this file runs on the default database, the same one whose transactions
// btnVisualizaBoletoSerasaClick starts and commits. A helper called inside such a transaction
// takes part in it.
db::Connection& con() { return db::defaultDatabase()->connection(); }

// Zero is what stops preview, e-mail, complement and substitute. For a new slip, a count above
// zero matters only together with especieComConvenio.
int quantidadeBoletos(double titulo) {
    return con()
        .scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :T", {{"T", titulo}})
        .toInt();
}

// The inner join drops a title whose collection kind is null or unknown, so such a title answers
// false, like one whose kind has no agreement.
bool especieComConvenio(double titulo) {
    return con()
               .scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER TR\n"
                       "  JOIN KORVA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA\n"
                       " WHERE TR.SEQUENCIAL_TITULO_RECEBER = :T AND EC.ID_CONVENIO_PLUGBOLETO IS NOT NULL",
                       {{"T", titulo}})
               .toInt() > 0;
}

// The title has received money: a row of the editor's write-off history (receipts, cheque receipts,
// invoice receipts approved or waiting for approval, a direct write-off), read for this title.
bool possuiHistoricoRecebimento(const db::Query& historico, double titulo) {
    // Runs the SQL text of the editor's Q_Baixa in a query of its own, so the editor's dataset
    // keeps its parameter and position while a batch asks about other titles. That SQL must keep
    // its "sequencial" parameter, and a change to its rows also changes which titles are refused
    // here.
    db::Query q;
    q.setSql(historico.sql().text());
    q.paramByName("sequencial").setValue(titulo);
    q.open();
    return !q.isEmpty();
}

// Collection instructions that changed the value of a title that already has a slip.
bool instrucaoAlteraValor(double titulo) {
    // A null ATUALIZA_TITULO counts as not updating the title. The EXISTS makes the answer false
    // for a title without a slip, even if its instructions changed the value.
    return con()
               .scalar("SELECT COUNT(*) FROM KORVA_FIN.INSTRUCAO_TITULO IT\n"
                       "  JOIN KORVA_FIN.INSTRUCAO_COBRANCA IC ON IC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA\n"
                       " WHERE IT.SEQUENCIAL_TITULO_RECEBER = :T AND IC.CAMPO_MODIFICACAO = 'V'\n"
                       "   AND IC.TIPO_COMPLEMENTO = 'N' AND NVL(IC.ATUALIZA_TITULO, 0) = 1\n"
                       "   AND EXISTS (SELECT 1 FROM KORVA_FIN.TITULO_RECEBER_BOLETO B WHERE B.SEQUENCIAL_TITULO_RECEBER = :T)",
                       {{"T", titulo}})
               .toInt() > 0;
}

// The title was itself made by a substitute or complementary slip.
bool originadoDeBoleto(double titulo) {
    return con()
               .scalar("SELECT COUNT(*) FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T "
                       "AND ORIGEM = 'B'",
                       {{"T", titulo}})
               .toInt() > 0;
}

// The number is passed on as it comes because callers tell more than yes from no: both slip
// actions open the window only on exactly 1, while the substitute also tests for anything other
// than 0.
int possuiRetiradaBanco(double titulo) {
    return con().scalar("SELECT KORVA_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO(:T) FROM DUAL", {{"T", titulo}}).toInt();
}

// Used just to complete refusal messages. A company without the parameter leaves the parentheses
// in the message empty.
QString codigoInstrucaoCancelamento(double empresa) {
    return con()
        .scalar("SELECT CODIGO_INSTRUCAO_CANCELAMENTO FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E", {{"E", empresa}})
        .toString();
}

// MAX gives one row even when the company has no parameter row, and NVL turns its null into 0, so
// a missing setting reads as switched off.
bool descontoAbatimentoBoleto(double empresa) {
    return con()
               .scalar("SELECT NVL(MAX(DESCONTO_ABATIMENTO_BOLETO), 0) FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                       {{"E", empresa}})
               .toInt() == 1;
}

// A missing field, a null and a zero all mean "not filled in". This drives the account choice:
// with SEQ_CONTA_CORRESPONDENTE at 0 and SEQUENCIAL_CONTA_CORRENTE at 12, the callers take 12;
// with 7 and 12 they take 7.
bool vazioOuZeroCampo(db::Query& q, const char* campo) {
    db::Field* f = q.findField(campo);
    return !f || f->isNull() || f->asFloat() == 0;
}

// The list's controls stay still while a batch walks its rows, and follow it again afterwards, also when
// the run ends on an error.
struct ControlesParados {
    // Held by reference, so the query must outlive the guard. Copying is deleted because a second
    // destructor would enable the controls once more than they were disabled.
    db::Query& q;
    explicit ControlesParados(db::Query& lista) : q(lista) { q.disableControls(); }
    ~ControlesParados() { q.enableControls(); }
    ControlesParados(const ControlesParados&) = delete;
    ControlesParados& operator=(const ControlesParados&) = delete;
};

// The user has already seen the text when Abort is thrown, so handlers that catch Abort stay
// silent. Because it does not return, callers write the next step straight after it without an
// else or a return.
[[noreturn]] void para(const QString& texto, ui::MessageKind tipo = ui::MessageKind::Information) {
    ui::showMessage(texto, tipo);
    throw ui::Abort();
}

// Shared by the single slip, the batch and the substitute. It sends the user to the complementary
// slip, whose own check demands the very history that is refused here.
const char* const kHistorico =
    "Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção Complementar!";
const char* const kValorModificado =
    "Operação não permitida porque o valor original do título já foi modificado. Por favor utilize a opção Substituir "
    "ou Complementar!";
const char* const kSemBoleto = "ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?";

}  // namespace

void TF_Titulo_Receber_Novo_Detalhe::montaGradesBoletos() {
    gridBoletos->addColumn("DESCRICAO_ORIGEM", "Origem", 80);
    gridBoletos->addColumn("DATA_CRIACAO", "Criação", 120);
    gridBoletos->addColumn("USUARIO_CRIACAO", "Usuário", 90);
    gridBoletos->addColumn("VALOR_BOLETO", "Valor Boleto", 90);
    ui::GridColumn& justificativa = gridBoletos->column(gridBoletos->addColumn("JUSTIFICATIVA", "Justificativa", 300));
    justificativa.multiLine = true;
    justificativa.readOnly = true;
    // The key stays among the columns, hidden, so the row carries its slip id without showing it.
    gridBoletos->setColumnVisible(gridBoletos->addColumn("ID_TITULO_RECEBER_BOLETO"), false);
    // Builds a handler for one money field. It keeps just the pointer to the name, so the argument
    // must live as long as the query does; the string literals passed below do.
    auto dinheiro = [](const char* campo) {
        return [campo](db::Query& q) { q.fieldByName(campo).setDisplayFormat(",0.00"); };
    };
    // The format is set in afterOpen because these queries are closed and opened again, and the
    // handler applies it anew at each opening.
    Q_Boletos->afterOpen = dinheiro("VALOR_BOLETO");
    Q_OrigemSerasa->afterOpen = dinheiro("VALOR");
    Q_BoletoSerasa->afterOpen = dinheiro("VALOR_BOLETO");
}

// The title comes from the row current in the list, not from the editor's own query, so the list
// must still stand on the edited title.
void TF_Titulo_Receber_Novo_Detalhe::reabreBoletos() {
    Q_Boletos->close();
    Q_Boletos->paramByName("SEQUENCIAL").setValue(lista()->Q_Titulo_Receber->fieldByName("CHAVE").value());
    Q_Boletos->open();
}

// Returns true whenever the title had no slip, whatever the user answered, and the caller then
// stops. With 0 slips and the answer Yes, the slip window opens, but the preview or e-mail that
// was asked for does not follow in the same click.
bool TF_Titulo_Receber_Novo_Detalhe::oferecerNovoBoleto(double chave) {
    if (quantidadeBoletos(chave) > 0) return false;
    if (ui::ask(kSemBoleto, ui::Buttons::YesNo, ui::mrNone, {}, ui::MessageKind::Warning) == ui::mrYes) btnNovoBoletoClick();
    return true;
}

void TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoClick() {
    if (!btnVisualiza->isEnabled()) return;
    // Must be cleared before oferecerNovoBoleto: that may call btnNovoBoletoClick, which would
    // start the whole batch if the flag were still set.
    ImpressaoBoletoPelaTelaTituloReceber = false;
    db::Query& linha = *lista()->Q_Titulo_Receber;
    const double chave = linha.fieldByName("CHAVE").asFloat();
    if (oferecerNovoBoleto(chave)) return;
    VerificaSituacaoNota(chave);
    TF_eDocImpressaoBoleto boletos(this);
    boletos.ImpressaoBoletoPelaTelaTituloReceber = false;
    // The company is taken from the title in the editor and has to be set before
    // ImprimeBoletoGerado is called.
    boletos.Empresa = titulo().fieldByName("CODIGO_EMPRESA").asFloat();
    // A slip that cannot be read back is said, never a button that does nothing.
    if (!boletos.ImprimeBoletoGerado(chave, true))
        ui::showMessage("Não foi possível visualizar o boleto do título: nenhum boleto gravado pôde ser lido.",
                        ui::MessageKind::Warning);
}

void TF_Titulo_Receber_Novo_Detalhe::btnNovoBoletoClick() {
    // Also called from code by oferecerNovoBoleto, so the button's state is tested here and not
    // left to the click alone.
    if (!btnAtualizar->isEnabled()) return;
    db::Query& t = titulo();
    // Pending changes are saved first because the checks below read the title from the database.
    // The title then goes back to edit state so that the user can carry on.
    if (t.state() == db::DataSetState::Edit || t.state() == db::DataSetState::Insert) {
        gravaTitulo();
        t.edit();
    }
    // With the flag raised the click serves the marked titles of the list, and none of the
    // single-title checks below run.
    if (ImpressaoBoletoPelaTelaTituloReceber) {
        novoBoletoLote();
        return;
    }
    db::Query& linha = *lista()->Q_Titulo_Receber;
    const double chave = linha.fieldByName("CHAVE").asFloat();
    // Reissuing is refused only when both hold: a slip exists and the collection kind has an
    // agreement. A first slip for such a kind passes, and so does a reissue for a kind without
    // one.
    if (quantidadeBoletos(chave) > 0 && especieComConvenio(chave))
        para("Atenção! Não é permitido atualizar boletos para Espécie de Cobrança que utiliza PlugBoleto! Utilize as "
             "opções substituir ou complementar",
             ui::MessageKind::Warning);
    VerificaSituacaoNota(chave);
    if (possuiHistoricoRecebimento(*Q_Baixa, chave)) para(kHistorico);
    if (instrucaoAlteraValor(chave)) para(kValorModificado);
    // The correspondent account wins when it is filled in; otherwise the title's current account
    // is the one whose homologation is checked.
    const double conta = !vazioOuZeroCampo(t, "SEQ_CONTA_CORRESPONDENTE") ? t.fieldByName("SEQ_CONTA_CORRESPONDENTE").asFloat()
                                                                          : t.fieldByName("SEQUENCIAL_CONTA_CORRENTE").asFloat();
    // A negative answer ends the action without a further message here. The batch passes false as
    // the second argument and writes its own inconsistency instead.
    if (!BoletoHomologado(linha.fieldByName("NUMERO_CONTA").asString(), true, t.fieldByName("ID_ESPECIE_COBRANCA").asFloat(),
                          conta))
        return;
    TF_Titulo_Receber_Novo_Detalhe_Boleto janela(this);
    janela.setSequencialTitulo(chave);
    janela.habilitaOpcaoValorDocumento(descontoAbatimentoBoleto(t.fieldByName("CODIGO_EMPRESA").asFloat()));
    janela.showModal();
    // The grid is read again only if a slip was really made; closing the window without issuing
    // leaves it as it was.
    if (janela.getNovoBoletoGerado()) reabreBoletos();
}

// The batch: every marked title of the list without a slip. One slip window serves the run; the first
// title shows it, the others replay the choices made there. Per-title problems become the title's
// inconsistencies and the run goes on.
void TF_Titulo_Receber_Novo_Detalhe::novoBoletoLote() {
    TF_Titulo_Receber_Novo& l = *lista();
    db::Query& q = *l.Q_Titulo_Receber;
    // Declared before anything that can throw, so its destructor also gives the controls back when
    // the changed-value check below ends the run.
    const ControlesParados parados(q);
    // Empty means "no usable window": it is reset after a title's error and made again when the
    // next valid title needs it.
    std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe_Boleto> janela;
    auto abreJanela = [this, &janela] {
        // A window made again after an error keeps the run's "already shown": its choices are replayed.
        const bool mostrou = vMostrouTelaImpressaoBoleto;
        janela = std::make_unique<TF_Titulo_Receber_Novo_Detalhe_Boleto>(this);
        vMostrouTelaImpressaoBoleto = mostrou;
    };
    abreJanela();
    for (q.first(); !q.eof(); q.next()) {
        // Rows that already have slips are left to the second pass in b_BoletoClick. A marked row
        // with QTDE_BOLETOS 0 is handled here; one with 2 is skipped.
        if (q.fieldByName("check").asString().trimmed() != "1" || q.fieldByName("QTDE_BOLETOS").asInteger() != 0) continue;
        const double chave = q.fieldByName("CHAVE").asFloat();
        // Earlier inconsistencies go before the first check, so what remains for the title
        // afterwards comes from this run.
        con().execute("DELETE FROM KORVA_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = :T", {{"T", chave}});
        if (q.fieldByName("TIPO_COBRANCA").asString() != "CO") {
            l.InsereInconsistencia("Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!", chave);
            continue;
        }
        if (!q.fieldByName("DATA_BAIXA").isNull()) {
            l.InsereInconsistencia("Não é permitido gerar boleto de títulos liquidados!", chave);
            continue;
        }
        try {
            // A refusal arrives as an exception; it is turned into the title's inconsistency so
            // that the remaining titles still get their turn.
            VerificaSituacaoNota(chave);
        } catch (const std::exception& e) {
            l.InsereInconsistencia(QString::fromUtf8(e.what()), chave);
            continue;
        }
        // Each title's own history decides, and refuses only that title.
        if (possuiHistoricoRecebimento(*Q_Baixa, chave)) {
            l.InsereInconsistencia(kHistorico, chave);
            continue;
        }
        if (instrucaoAlteraValor(chave)) {
            // Unlike the other checks, this one ends the whole run. The window is destroyed first,
            // then the exception passes through the loop to b_BoletoClick, which restores the list
            // and passes it on. Titles after this one are not processed.
            janela.reset();
            throw std::runtime_error(kValorModificado);
        }
        // Same choice of account as for a single slip, but read from the list row, since the
        // editor's title does not follow the batch.
        const double conta = !vazioOuZeroCampo(q, "SEQ_CONTA_CORRESPONDENTE") ? q.fieldByName("SEQ_CONTA_CORRESPONDENTE").asFloat()
                                                                              : q.fieldByName("SEQUENCIAL_CONTA_CORRENTE").asFloat();
        // The title's own account is required even if a correspondent one is filled in: with 7 as
        // correspondent and 0 as current account, conta is 7 and the title is still refused.
        if (q.fieldByName("SEQUENCIAL_CONTA_CORRENTE").asFloat() <= 0) {
            // A problem of this title only: a homologation error found earlier in the run still stands.
            l.InsereInconsistencia("Não foi informado a Conta Corrente no Título a Receber!", chave);
            continue;
        }
        const double especie = q.fieldByName("ID_ESPECIE_COBRANCA").asFloat();
        if (!BoletoHomologado(q.fieldByName("NUMERO_CONTA").asString(), false, especie, conta)) {
            // Stays set for the rest of the run, and later successes do not clear it.
            // b_BoletoClick reads it after both passes to decide whether to print the divergence
            // report.
            vErroHomologacao = true;
            l.InsereInconsistencia("ATENÇÃO: Não está homologada a impressão de boleto para a conta \" " +
                                       q.fieldByName("NUMERO_CONTA").asString() + " \", espécie de cobrança " +
                                       db::formatFloat("00000", especie) +
                                       " e não será possível a emissão do boleto, por favor, contacte o administrador do "
                                       "sistema!",
                                   chave);
            continue;
        }
        try {
            // Refills the window after an earlier title's error discarded it; otherwise the same
            // window is used again.
            if (!janela) abreJanela();
            janela->ImpressaoBoletoPelaTelaTituloReceber = true;
            janela->setSequencialTitulo(chave);
            if (!vMostrouTelaImpressaoBoleto) {
                // Raised before the window is shown, so if the first title aborts or fails there,
                // the next ones replay the stored choices and the user is not asked again.
                vMostrouTelaImpressaoBoleto = true;
                janela->HabilitaDesabilitaComponentes(l.BoletosNovos > 0);
                janela->showModal();
            } else {
                // The choices are kept in the list form, which outlives any one slip window. They
                // must be in the controls before B_VisualizaClick is called.
                janela->edtDataBase->setDate(l.ImpressaoBoletoDataBase);
                janela->mmJustificativa->setText(l.ImpressaoBoletoJustificativa);
                janela->rdgValorDocumento->setItemIndex(l.ImpressaoBoletoValorDocumento);
                // The button passed as sender selects the action: "V" previews, any other value
                // prints.
                janela->B_VisualizaClick(l.ImprimeVisualiza != "V" ? janela->B_Imprime : janela->B_Visualiza);
                janela->B_SairClick();
            }
        } catch (const ui::Abort&) {
        } catch (const std::exception& e) {
            // The failed title keeps its error text and the window is dropped, so the next title
            // does not inherit a half-finished state. An Abort, caught above, records nothing and
            // keeps the window.
            l.InsereInconsistencia(QString::fromUtf8(e.what()), chave);
            janela.reset();
        }
    }
}

// Works in two passes over the marked titles: novoBoletoLote issues slips for those without one,
// then the loop here prints or previews those that already had one. Both share the editor's flags,
// so the choices window normally appears once per run.
void TF_Titulo_Receber_Novo::b_BoletoClick() {
    const int marcados = QuantidadeSelecionados();
    if (marcados == 0) {
        ui::showMessage("Nenhum título foi selecionado.", ui::MessageKind::Warning);
        return;
    }
    // Builds singular and plural from one text: 1 marked title asks "do boleto do Título
    // selecionado", 3 ask "dos boletos dos Títulos selecionados".
    const QString s = marcados >= 2 ? QStringLiteral("s") : QString();
    if (ui::ask("Confirma a geração do" + s + " boleto" + s + " do" + s + " Título" + s + " selecionado" + s + "?") != ui::mrYes)
        return;
    TF_Titulo_Receber_Novo_Detalhe& d = *detalhe();
    // Counted once before any slip is issued, because both passes use it afterwards: above zero it
    // starts the first pass, and it decides which options the window offers.
    BoletosNovos = QuantidadeSemBoleto();
    Q_Titulo_Receber->disableControls();
    // These flags live in the editor form and survive a run, so they must be lowered here;
    // otherwise a second run would replay the previous run's choices or print its report again.
    d.vMostrouTelaImpressaoBoleto = false;
    d.vErroHomologacao = false;
    // Called at the end of both the normal and the failing path. The list is reopened to read the
    // new slip counts, and the controls are enabled last so that the grid does not follow the
    // closing and opening.
    auto fim = [this, &d] {
        d.ImpressaoBoletoPelaTelaTituloReceber = false;
        Q_Titulo_Receber->close();
        Q_Titulo_Receber->open();
        Q_Titulo_Receber->enableControls();
    };
    try {
        if (BoletosNovos > 0) {
            d.ImpressaoBoletoPelaTelaTituloReceber = true;
            d.novoBoletoLote();
            d.ImpressaoBoletoPelaTelaTituloReceber = false;
        }
        // The rows as the grid shows them (its filter and order), each found in the list query.
        db::Query& q = *Q_Titulo_Receber;
        for (int i = 0; i < view_TituloReceber->displayedRowCount(); ++i) {
            d.ImpressaoBoletoPelaTelaTituloReceber = true;
            // displayedQueryRow counts from 0 and the record number from 1, so query row 0 becomes
            // record 1. Without the + 1 each displayed row would act on its neighbour.
            q.setRecNo(view_TituloReceber->displayedQueryRow(i) + 1);
            // This method does not reopen the list between the passes, so a title that just got
            // its slip can still show 0 here and is then skipped instead of being printed twice.
            if (q.fieldByName("check").asString().trimmed() != "1" || q.fieldByName("QTDE_BOLETOS").asInteger() == 0) continue;
            const double chave = q.fieldByName("CHAVE").asFloat();
            try {
                // Inside the try, so a failure of the delete itself is also treated as a problem
                // of this title and the loop goes on.
                con().execute("DELETE FROM KORVA_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                                  {{"T", chave}});
                if (q.fieldByName("TIPO_COBRANCA").asString() != "CO") {
                    InsereInconsistencia("Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!",
                                         chave);
                    continue;
                }
                if (!q.fieldByName("DATA_BAIXA").isNull()) {
                    InsereInconsistencia("Não é permitido gerar boleto de títulos liquidados!", chave);
                    continue;
                }
                // False here means the first pass had no title that reached the window, so the
                // first title of this pass shows it. Otherwise the stored slip is printed directly
                // with the choices already made.
                if (!d.vMostrouTelaImpressaoBoleto) {
                    TF_Titulo_Receber_Novo_Detalhe_Boleto janela(&d);
                    janela.ImpressaoBoletoPelaTelaTituloReceber = true;
                    janela.setSequencialTitulo(chave);
                    janela.HabilitaDesabilitaComponentes(BoletosNovos > 0);
                    janela.showModal();
                    // Set only after the window closed normally; if it ends in an exception, the
                    // next title shows it again.
                    d.vMostrouTelaImpressaoBoleto = true;
                } else {
                    TF_eDocImpressaoBoleto boletos(this);
                    boletos.ImpressaoBoletoPelaTelaTituloReceber = true;
                    boletos.Empresa = q.fieldByName("CODIGO_EMPRESA").asFloat();
                    boletos.ImprimeBoletoGerado(chave, ImprimeVisualiza == "V");
                }
            } catch (const ui::Abort&) {
            } catch (const std::exception& e) {
                InsereInconsistencia(QString::fromUtf8(e.what()), chave);
            }
        }
        // Printed once after both passes, so one report covers all the accounts refused during the
        // run.
        if (d.vErroHomologacao) {
            TF_Rel_DivergenciaHomologacao relatorio;
            relatorio.Pr_ImprimeDivergenciaHomologacao();
        }
    } catch (...) {
        fim();
        throw;
    }
    fim();
}

// Opens the shared window for both kinds of slip: origem is "C" for complementary and "S" for
// substitute. Callers have done all the checks beforehand; none is repeated here.
void TF_Titulo_Receber_Novo_Detalhe::abreBoletoComplementar(const QString& origem, const QString& titulo) {
    auto depois = [this] {
        db::Query& t = this->titulo();
        // A field can be set only in edit or insert state. A title already being edited is left
        // alone so that its pending changes are kept.
        if (t.state() == db::DataSetState::Browse) t.edit();
        // The open amount is recalculated by the database, since the window may have changed the
        // title behind the editor's back; FormShow then refreshes the form.
        t.fieldByName("VALOR_ABERTO")
            .setValue(con().scalar("SELECT KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(:T) FROM DUAL",
                                   {{"T", lista()->Q_Titulo_Receber->fieldByName("CHAVE").value()}}));
        FormShow();
    };
    {
        // The inner block destroys the window before the title is refreshed.
        TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar janela(this);
        janela.v_origem_processo = origem;
        janela.setCaption(titulo);
        try {
            janela.showModal();
        } catch (...) {
            // The refresh also runs after an error, because the window may have written something
            // before failing; the error is then passed on.
            depois();
            throw;
        }
    }
    depois();
}

void TF_Titulo_Receber_Novo_Detalhe::btnEnviaClick() {
    if (!btnEnvia->isEnabled()) return;
    db::Query& linha = *lista()->Q_Titulo_Receber;
    const double chave = linha.fieldByName("CHAVE").asFloat();
    if (oferecerNovoBoleto(chave)) return;
    if (ui::ask("Deseja Gerar Notificação para o Título Selecionado?") != ui::mrYes) return;
    // Newest slip first, with the higher id deciding between equal creation dates. The code takes
    // the first row without testing for an empty result, relying on the slip count checked above.
    const db::ResultSet ultimo = con().select(
        "SELECT NOME_ARQUIVO, BOLETO_IMPRESSO FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :T\n"
        " ORDER BY DATA_CRIACAO DESC, ID_TITULO_RECEBER_BOLETO DESC",
        {{"T", chave}});
    // The stored name is the database's: only its last part is used, in a folder of this session's own.
    QString nome = QFileInfo(ultimo.rows.first()[0].toString().trimmed().replace('\\', '/')).fileName();
    // A stored "C:\boletos\12.pdf" has become "12.pdf" by now. If nothing usable is left, title 57
    // gets "boleto_57.pdf".
    if (nome.isEmpty() || nome == "." || nome == "..") nome = QStringLiteral("boleto_%1.pdf").arg(db::floatToStr(chave));
    QTemporaryDir pasta(QDir::temp().filePath("korva-boleto-XXXXXX"));
    // The notification receives the attachment as a path, so the folder must not vanish when this
    // method returns.
    pasta.setAutoRemove(false);
    const QString caminho = QDir(pasta.path()).filePath(nome);
    QFile arquivo(caminho);
    const QByteArray pdf = ultimo.rows.first()[1].toByteArray();
    // The order matters: the file is opened only in a folder that was really created, and a write
    // shorter than the slip counts as a failure, so a truncated PDF is not attached.
    if (!pasta.isValid() || !arquivo.open(QIODevice::WriteOnly) || arquivo.write(pdf) != pdf.size())
        para("Não foi possível gravar o boleto em " + caminho, ui::MessageKind::Error);
    // Closing flushes the data, which the file size read for the attachment below depends on.
    arquivo.close();

    // A column the list does not have gives an empty text, so one missing field does not stop the
    // e-mail.
    auto texto = [&linha](const char* campo) {
        db::Field* f = linha.findField(campo);
        return f ? f->asString() : QString();
    };
    auto entidade = std::make_shared<TEntidade>();
    entidade->idEntidade = linha.fieldByName("ID_ENTIDADE").value();
    for (const auto& [tag, campo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"<EMPRESA_CNPJ>", "EMPRESA_CNPJ"},
             {"<EMPRESA_RAZAO_SOCIAL>", "EMPRESA_RAZAO_SOCIAL"},
             {"<EMPRESA_ENDERECO>", "EMPRESA_ENDERECO"},
             {"<EMPRESA_CEP>", "EMPRESA_CEP"},
             {"<EMPRESA_UF>", "EMPRESA_UF"},
             {"<EMPRESA_CIDADE>", "EMPRESA_CIDADE"}})
        entidade->adicionarTag(tag, texto(campo));
    entidade->adicionarTag("<LISTA_ANEXO>", nome);
    entidade->adicionarTag("<CLIENTE_CNPJ>", texto("CLIENTE_CNPJ"));
    entidade->adicionarTag("<CLIENTE_RAZAO_SOCIAL>", texto("RAZAO_SOCIAL_CLIENTE"));
    entidade->adicionarTag("<RAZAO_SOCIAL_REPRESENTANTE>", texto("RAZAO_SOCIAL_REPRESENTANTE"));
    entidade->adicionarTag("<TITULO_NUMERO_NOTA>", texto("NOTA_SAIDA"));
    entidade->adicionarTag("<TITULO_DATA_VENCIMENTO>", texto("DATA_VENCIMENTO"));
    // These tags have no value for a single title's slip; they are registered with empty text so
    // that each one still has an entry.
    for (const char* vazio : {"<CLIENTE_LISTA_ATRASADOS>", "<CLIENTE_TOTAL_ATRASADOS>", "<CLIENTE_LISTA_VENCER>",
                              "<CLIENTE_TOTAL_VENCER>", "<CLIENTE_LISTA_ABERTOS>", "<CLIENTE_TOTAL_ABERTOS>",
                              "<CLIENTE_LIMITE_CREDITO>", "<CLIENTE_SALDO_LIMITE_CREDITO>", "<DATA_REMESSA>",
                              "<CONTA_REMESSA>", "<AGENCIA_REMESSA>", "<CLIENTE_TITULOS_VENCIMENTO_DIA>"})
        entidade->adicionarTag(vazio, QString());
    const double empresa = titulo().fieldByName("CODIGO_EMPRESA").asFloat();
    TF_Notify notificacao(this);
    notificacao.gerenciarNotificacoes(1, "KORVA_VEN.ENTIDADE", ListaEntidades{entidade}, empresa, true);
    TAnexo anexo;
    anexo.nomeArquivo = nome;
    anexo.caminhoArquivo = caminho;
    anexo.tamanhoArquivo = QString::number(QFileInfo(caminho).size());
    notificacao.adicionarAnexo(anexo, 0);
    // The left join keeps the company's row even without a matching text, so the sending option
    // can be read; subject and message are then empty.
    const db::ResultSet texto1 = con().select(
        "SELECT P.ENVIAR_EMAIL_BOLETO, A.ASSUNTO, A.MENSAGEM FROM KORVA_FIN.PARAMETROS P\n"
        "  LEFT JOIN KORVA.AUTO_TEXTO A ON A.ID_AUTO_TEXTO = P.ID_AUTO_TEXTO AND A.ID_PROCESSO_NOTIFICACAO = 1\n"
        " WHERE P.CODIGO_EMPRESA = :E",
        {{"E", empresa}});
    // The configured subject and message replace the window's texts only when the option is 1, and
    // before it is shown, so the user sees them there.
    if (!texto1.rows.isEmpty() && texto1.rows.first()[0].toInt() == 1) {
        notificacao.edtAssunto->setText(texto1.rows.first()[1].toString());
        notificacao.meMensagens->setText(texto1.rows.first()[2].toString());
    }
    notificacao.showModal();
}

// Prints the slip of a Serasa item through a temporary title: the database generates it, the print
// uses it and descartaTemporario removes it again.
void TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoSerasaClick() {
    if (!btnVisualizaBoletoSerasa->isEnabled()) return;
    Q_BoletoSerasa->close();
    Q_BoletoSerasa->paramByName("SEQUENCIAL").setValue(lista()->Q_Titulo_Receber->fieldByName("CHAVE").value());
    Q_BoletoSerasa->open();
    if (Q_BoletoSerasa->isEmpty()) return;
    // The remittance counts as open only when both the closing date and the closing user are
    // missing; either one is enough to go on.
    if (Q_BoletoSerasa->fieldByName("DATA_FECHAMENTO").isNull() &&
        Q_BoletoSerasa->fieldByName("USUARIO_FECHAMENTO").asString().trimmed().isEmpty())
        para("Atenção! Não é possivel visualizar o boleto pois a remessa " +
                 Q_BoletoSerasa->fieldByName("NUMERO_REMESSA").asString() +
                 " ainda não foi fechada. Por favor, verifique!",
             ui::MessageKind::Error);
    // Copied out of the query because every later step, the clean-up included, needs the id.
    const QVariant item = Q_BoletoSerasa->fieldByName("ID_SERASA_PEFIN_ITEM").value();
    db::Database& base = *db::defaultDatabase();
    // The temporary title never outlives the print: on success and on failure it is deleted and the item
    // forgets it.
    auto descartaTemporario = [&item] {
        // The id is read back from the item, not taken from the print's variable, so the clean-up
        // also works when the failure came before that variable was set. It must be read before
        // the UPDATE erases it.
        const QVariant gerado = con().scalar(
            "SELECT SEQUENCIAL_TITULO_GERADO FROM KORVA_FIN.SERASA_PEFIN_ITEM WHERE ID_SERASA_PEFIN_ITEM = :I", {{"I", item}});
        if (!gerado.isNull())
            con().execute("DELETE FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T", {{"T", gerado}});
        con().execute("UPDATE KORVA_FIN.SERASA_PEFIN_ITEM SET SEQUENCIAL_TITULO_GERADO = NULL WHERE ID_SERASA_PEFIN_ITEM = :I",
                      {{"I", item}});
    };
    try {
        // Joins a transaction that is already open; the commit below then also commits whatever
        // that one held.
        if (!base.inTransaction()) base.startTransaction();
        const QVariant gerado =
            con().scalar("SELECT KORVA_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN(:I) FROM DUAL", {{"I", item}});
        // Once committed, the temporary title can no longer be undone by a rollback, which is why
        // the failure path has to delete it explicitly.
        base.commit();
        // GerarBoleto receives no title argument. List 10 is emptied and filled with the generated
        // title alone, so nothing left from an earlier use is included.
        LimpaClausulaIn(10);
        InsereClausulaIn(10, gerado.toDouble());
        // The item's own base date is used for the slip; if it is missing or invalid, today's date
        // on the server takes its place.
        const QDate dataBase = finance::receivables::dataGuardada(
            con().scalar("SELECT DATA_BASE FROM KORVA_FIN.SERASA_PEFIN_ITEM WHERE ID_SERASA_PEFIN_ITEM = :I", {{"I", item}}));
        {
            TF_eDocImpressaoBoleto boletos(this);
            boletos.ImpressaoBoletoPelaTelaTituloReceber = ImpressaoBoletoPelaTelaTituloReceber;
            boletos.ID_SERASA_PEFIN_ITEM = item.toDouble();
            boletos.Imprimir = 0;
            boletos.Empresa = titulo().fieldByName("CODIGO_EMPRESA").asFloat();
            boletos.GerarBoleto("M", "N", 0, dataBase.isValid() ? dataBase : db::serverToday(), QString(), true, true,
                                false, false);
        }
        // Deleting the title and clearing the item's reference go into one transaction, so neither
        // takes effect without the other.
        base.startTransaction();
        descartaTemporario();
        base.commit();
    } catch (...) {
        // The rollback comes first, to leave the failed transaction before the clean-up issues its
        // own statements.
        if (base.inTransaction()) base.rollback();
        try {
            // An error during the clean-up is swallowed so that the caller gets the original one,
            // which explains what went wrong.
            descartaTemporario();
        } catch (const std::exception&) {
        }
        throw;
    }
    Q_BoletoSerasa->close();
    Q_BoletoSerasa->open();
}

// The complementary slip is for a title that was partly received: it needs a slip, a receipt
// history and an amount still open. The substitute below makes the opposite demand on the history,
// so a title qualifies for at most one of the two.
void TF_Titulo_Receber_Novo_Detalhe::btnComplementarClick() {
    db::Query& linha = *lista()->Q_Titulo_Receber;
    const double chave = linha.fieldByName("CHAVE").asFloat();
    if (quantidadeBoletos(chave) == 0)
        para("Não é permitido gerar um complemento se não foi gerado boleto! Por favor, verifique!");
    VerificaSituacaoNota(chave);
    if (originadoDeBoleto(chave))
        para("Não é permitido gerar um Boleto Complementar de um Título que foi originado de um Boleto Substituto ou "
             "Complementar! ",
             ui::MessageKind::Error);
    if (!possuiHistoricoRecebimento(*Q_Baixa, chave))
        para("Operação não permitida porque o título não possui histórico de recebimento! Por favor utilize a opção "
             "Substituir!");
    const int retirada = possuiRetiradaBanco(chave);
    // Withdrawal 1 with an updated value of 150.00 opens the window; withdrawal 0, or a value of
    // 0, falls through to the refusal, whose single text covers both reasons.
    if (retirada == 1 && linha.fieldByName("VALOR_ATUALIZADO").asFloat() > 0) {
        abreBoletoComplementar("C", "Título a Receber Detalhe - Boleto Complementar");
        return;
    }
    para("Operação não permitida! O título não possui a instrução (" +
         codigoInstrucaoCancelamento(linha.fieldByName("CODIGO_EMPRESA").asFloat()) +
         ") de retirada do banco, ou já está baixado. Por favor verifique!");
}

void TF_Titulo_Receber_Novo_Detalhe::btnSubstituirBoletoClick() {
    db::Query& linha = *lista()->Q_Titulo_Receber;
    const double chave = linha.fieldByName("CHAVE").asFloat();
    if (quantidadeBoletos(chave) == 0)
        para("Não é permitido gerar um complemento se não foi gerado boleto! Por favor, verifique!");
    VerificaSituacaoNota(chave);
    if (originadoDeBoleto(chave))
        para("Não é permitido gerar um Boleto Substituto de um Título que foi originado de um Boleto Substituto ou "
             "Complementar! ",
             ui::MessageKind::Error);
    // A title with receipts is sent to the complementary slip, since a substitute is meant for one
    // that has received nothing.
    if (possuiHistoricoRecebimento(*Q_Baixa, chave)) para(kHistorico);
    const int retirada = possuiRetiradaBanco(chave);
    const double atualizado = linha.fieldByName("VALOR_ATUALIZADO").asFloat();
    if (retirada == 1 && atualizado > 0) {
        abreBoletoComplementar("S", "Título a Receber Detalhe - Boleto Substituto");
        return;
    }
    // Separates the two refusals: withdrawal 1 with value 0 says the title is already settled,
    // while withdrawal 0 with value 150.00 reaches the message about the missing instruction. The
    // window case above must be tested first.
    if (retirada != 0 && atualizado == 0) para("Operação não permitida porque o título já foi baixado. Por favor verifique!");
    para("Operação não permitida! O título não possui a instrução (" +
         codigoInstrucaoCancelamento(linha.fieldByName("CODIGO_EMPRESA").asFloat()) +
         ") de retirada do banco. Por favor verifique!");
}
