// The cattle module's windows that open only from an owner holding a row (a settlement being edited, an
// order's advance, an incoming cattle note's line), and the e-document dialogs of the consoles: each reached
// as a user reaches it, the owner shown, its row picked and its control pressed, through the windows that
// open on the way.
#include "tests/modules/window_classes_gado.h"

#include <QAbstractItemView>
#include <QHash>
#include <QList>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

#include "cattle/calculation/item_faturamento_detalhe.h"
#include "cattle/settlement/faturamento_detalhe.h"
#include "cattle/settlement/faturamento_entrada.h"
#include "cattle/settlement/faturamento_entrada_atalhos.h"
#include "cattle/settlement/faturamento_pesquisa.h"
#include "edoc/control/componente_fiscal.h"
#include "edoc/manager/e_doc.h"
#include "framework/korva.h"
#include "notes/incoming/notas_entrada.h"
#include "notes/outgoing/notas_fiscais.h"
#include "platform/db/database.h"
#include "platform/ui/form.h"
#include "platform/ui/grids.h"
#include "platform/ui/modal.h"
#include "platform/ui/planner.h"
#include "platform/ui/prompter.h"
#include "platform/ui/window_registry.h"
#include "tests/fakes/fake_manager.h"
#include "tests/support/user_hands.h"

namespace korva::test {

namespace {

void executa(const char* sql) { db::defaultDatabase()->connection().execute(sql); }

QWidget* controle(ui::Form& f, const char* nome) { return qobject_cast<QWidget*>(findControl(f, nome)); }

// A window that opens on the way (its object name) and what the user does there before leaving it.
struct Etapa {
    const char* janela;
    std::function<void(ui::Form&)> faz;
};

// A question a user answers otherwise than the scan's user (who cancels): the text it contains, the answer.
struct Resposta {
    const char* texto;
    int resultado;
};

// Answers the questions named; every other one is left to the prompter installed before.
class Respondedor : public ui::Prompter {
  public:
    Respondedor(ui::Prompter& antes, QList<Resposta> respostas)
        : antes_(antes), respostas_(std::move(respostas)) {}
    ui::Answer ask(const ui::Prompt& p) override {
        for (const Resposta& r : respostas_)
            if (p.type == ui::PromptType::Message && p.text.contains(QString::fromUtf8(r.texto))) {
                ui::Answer a;
                a.result = r.resultado;
                return a;
            }
        return antes_.ask(p);
    }
    void setClipboardText(const QString& t) override { antes_.setClipboardText(t); }
    QString clipboardText() override { return antes_.clipboardText(); }

  private:
    ui::Prompter& antes_;
    QList<Resposta> respostas_;
};

// The owner shown and what the user does in it; each window that opens on the way gets its step (in the
// order given, a window opening again taking the next step of its name) and is then left; the window the
// entry names is the one no step names, left to the scan.
ui::Form* passando(ui::Form* dono, const std::function<void(ui::Form&)>& faz, const QList<Etapa>& etapas = {},
                   const QList<Resposta>& respostas = {}) {
    ui::ScopedPrompter perguntas(std::make_unique<Respondedor>(ui::prompter(), respostas));
    auto pendentes = std::make_shared<QList<Etapa>>(etapas);
    ui::ModalDriver caminho;
    QSet<QString> nomes;
    for (const Etapa& e : etapas) nomes.insert(QString::fromLatin1(e.janela));
    for (const QString& nome : nomes)
        caminho.on(nome, [pendentes, nome](ui::Form& f) {
            for (int i = 0; i < pendentes->size(); ++i)
                if (QString::fromLatin1((*pendentes)[i].janela) == nome) {
                    const Etapa e = pendentes->takeAt(i);
                    e.faz(f);
                    break;
                }
            return f.modalResult() ? f.modalResult() : int(ui::mrCancel);
        });
    dono->show();
    faz(*dono);
    return dono;
}

// The billing main window over every slaughter date, order `ordem` picked in its grid.
ui::Form* faturamentoNaOrdem(const char* ordem) {
    ui::Form* j = ui::createWindow("F_FaturamentoEntrada");
    j->show();
    auto* principal = static_cast<TF_FaturamentoEntrada*>(j);
    press(principal->B_Pesquisa_Principal);
    pickTab(principal->F_FaturamentoPesquisa->CheckBox7->parentWidget());
    tick(principal->F_FaturamentoPesquisa->CheckBox7, false);
    press(principal->F_FaturamentoPesquisa->SpeedButton1);
    QWidget* grade = controle(*j, "DBGrid1");
    clickRow(grade, rowShowing(grade, QString::fromLatin1(ordem)));
    return j;
}

// The shortcuts of the billing main window on `ordem`, opened from its search window, and `controle` pressed
// in them; `etapas` for the windows that open on the way.
ui::Form* atalhos(const char* ordem, const char* controle, const QList<Etapa>& etapas = {}) {
    return passando(
        faturamentoNaOrdem(ordem),
        [controle](ui::Form& j) {
            auto& principal = static_cast<TF_FaturamentoEntrada&>(j);
            pressKey(*principal.F_FaturamentoPesquisa, "Ctrl+Shift+F1");
            press(*principal.F_FaturamentoEntradaAtalhos, controle);
        },
        etapas);
}

// The settlement document of `ordem` ("Altera" in the billing main window), where the steps run.
ui::Form* documentoAcerto(const char* ordem, const std::function<void(ui::Form&)>& noDocumento,
                          QList<Etapa> etapas = {}, const QList<Resposta>& respostas = {}) {
    etapas.prepend({"F_FaturamentoDetalhe", noDocumento});
    return passando(
        faturamentoNaOrdem(ordem), [](ui::Form& j) { press(j, "B_Altera"); }, etapas, respostas);
}

// In the settlement detail window: "Inclui Adiantamento", whose parameters window the next step answers.
void incluiAdiantamento(ui::Form& f) {
    pickTab(f, "TabAdiantamentos");
    press(f, "SpeedButton3");
}

// The parameters window with order 71's purchase advance (payable 7171) added and confirmed.
const Etapa adiantamento7171{"F_FaturamentoDetalheDesconto", [](ui::Form& f) {
                                 QWidget* grade = controle(f, "DBGrid1");
                                 clickRow(grade, rowShowing(grade, "7171"));
                                 press(f, "B_Adiciona");
                                 press(f, "B_Ok");
                             }};

// Order 71's settlement in its document, where `noDocumento` runs: made first where the order has none
// ("Novo Acerto", its purchase advance taken in the detail window that opens, so that later openings ask
// nothing on leaving), as the windows of the entries below leave it for the next.
ui::Form* acerto71(const std::function<void(ui::Form&)>& noDocumento, const QList<Etapa>& etapas = {},
                   const QList<Resposta>& respostas = {}) {
    return documentoAcerto(
        "71",
        [noDocumento](ui::Form& d) {
            if (static_cast<TF_FaturamentoDetalhe&>(d).Q_Acerto->isEmpty()) {
                ui::ModalDriver novo;
                novo.on("F_ItemFaturamentoDetalhe", [](ui::Form& f) {
                    incluiAdiantamento(f);
                    press(f, "B_Sair");
                    return f.modalResult() ? f.modalResult() : int(ui::mrCancel);
                });
                novo.on(adiantamento7171.janela, [](ui::Form& f) {
                    adiantamento7171.faz(f);
                    return f.modalResult() ? f.modalResult() : int(ui::mrCancel);
                });
                press(d, "SpeedButton4");
            }
            noDocumento(d);
        },
        etapas, respostas);
}

// Order 71's settlement opened in the detail window ("Altera Acerto"), where `noDetalhe` runs before the
// user leaves it; `etapas` for the windows `noDetalhe` opens.
ui::Form* detalhe71(const std::function<void(ui::Form&)>& noDetalhe, QList<Etapa> etapas = {}) {
    etapas.prepend({"F_ItemFaturamentoDetalhe", [noDetalhe](ui::Form& f) {
                        noDetalhe(f);
                        press(f, "B_Sair");
                    }});
    return acerto71([](ui::Form& d) { press(d, "SpeedButton5"); }, etapas);
}

// The price-list recalculation of order 71's settlement ("Recalcular Acerto Sobre a Pauta", Ctrl+F in the
// billing shortcuts, opened from the search window while the document is open).
ui::Form* recalculo71(const QList<Etapa>& etapas = {}) {
    return acerto71(
        [](ui::Form&) {
            pressKey(*F_FaturamentoEntrada->F_FaturamentoPesquisa, "Ctrl+Shift+F1");
            pressKey(*F_FaturamentoEntrada->F_FaturamentoEntradaAtalhos, "Ctrl+F");
        },
        etapas);
}

// Order 82's settlement of the rancher's own notes, made where the order has none ("NF de Terceiros" ticked,
// "Novo Acerto", the order's lot taken in the detail window with "+", its lookup confirmed on the lot it
// shows) and opened again ("Altera Acerto") where it has; in the detail window "Inclui NF PJ / NFe" is
// pressed (for a complement: the rancher's note first, then the complement, both deleted again before
// leaving); leaving, the user accepts payables below the note's value.
ui::Form* notaPJ82(const QList<Etapa>& etapas = {}, bool complemento = false) {
    QList<Etapa> todas{
        {"F_FaturamentoDetalhe",
         [](ui::Form& d) {
             if (static_cast<TF_FaturamentoDetalhe&>(d).Q_Acerto->isEmpty()) {
                 tick(d, "CheckBox1");
                 press(d, "SpeedButton4");
             } else {
                 press(d, "SpeedButton5");
             }
         }},
        {"F_ItemFaturamentoDetalhe",
         [complemento](ui::Form& f) {
             auto& detalhe = static_cast<TF_ItemFaturamentoDetalhe&>(f);
             if (detalhe.Q_LotesAbatidos->isEmpty()) press(f, "SpeedButton4");
             if (!complemento) {
                 pressOnPage(controle(f, "SpeedButton17"));
             } else {
                 // The demo's producer note covers the settlement's gross value: made 1,000.00
                 // short of it, for a complement to make up.
                 executa(
                     "UPDATE KORVA_PEC.NOTA_FISCAL_PRODUTOR SET VALOR_TOTAL = (SELECT MAX(VALOR_BRUTO) - 1000"
                     " FROM KORVA_PEC.ACERTO WHERE ID_ORDEM_COMPRA_GADO = 82) WHERE ID_NOTA_FISCAL_PRODUTOR "
                     "= 82");
                 // Nor does the plant name a category for complements.
                 executa(
                     "INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (CATEGORIA, SEQUENCIAL_CATEGORIA_ENTRADA,"
                     " DESCRICAO, VISIBILIDADE, ATIVA, NOTA_COMPLEMENTO) VALUES (907, 907,"
                     " 'Complemento de gado', 'F', 1, 1)");
                 executa(
                     "UPDATE KORVA_PEC.PARAMETROS SET CATEGORIA_COMPLEMENTO = 907 WHERE CODIGO_EMPRESA = 1");
                 pressOnPage(controle(f, "SpeedButton17"));
                 pressOnPage(controle(f, "SpeedButton17"));
                 // The notes that no longer add up to the gross value are deleted before leaving, the
                 // complement first.
                 for (int i = 0; i < 3 && !detalhe.Q_AcertoNotaFiscal->isEmpty(); ++i) {
                     clickRow(controle(f, "DBGrid5"), detalhe.Q_AcertoNotaFiscal->recordCount() - 1);
                     pressOnPage(controle(f, "SpeedButton19"));
                 }
             }
             press(f, "B_Sair");
         }},
        {"F_PesquisaGlobal5", [](ui::Form& p) { press(p, "B_OK"); }}};
    todas += etapas;
    return passando(faturamentoNaOrdem("82"), [](ui::Form& j) { press(j, "B_Altera"); }, todas,
                    {{"menor que o Valor Total da Nota", ui::mrYes}});
}

// The purchase orders, order `ordem` picked on their calendar (its box clicked).
ui::Form* ordens(int ordem) {
    ui::Form* j = ui::createWindow("F_OrdemCompra");
    j->show();
    auto* calendario = dynamic_cast<ui::Planner*>(controle(*j, "DBPlanner2"));
    for (const ui::PlannerItem& i : calendario->items())
        if (i.key.toInt() == ordem) clickCell(calendario, i.resource, calendario->dateColumn(i.day));
    return j;
}

// Order 7 opened ("Altera"), where `noDetalhe` runs before the user leaves.
ui::Form* ordem7(const std::function<void(ui::Form&)>& noDetalhe) {
    return passando(ordens(7), [](ui::Form& j) { press(j, "B_Altera"); },
                    {{"F_OrdemCompraDetalhe", noDetalhe}});
}

// The incoming cattle notes of the automatic kind (the settlements' notes), note `nota` opened ("Altera"),
// where `noDetalhe` runs before the user leaves.
ui::Form* notaEntradaGado(const char* nota, const std::function<void(ui::Form&)>& noDetalhe) {
    ui::Form* lista = ui::createWindow("F_NotaEntrada");
    lista->show();
    tick(*lista, "RadioButton2");
    auto* grade = controle(*lista, "DBGrid1");
    clickRow(grade, rowShowing(grade, QString::fromLatin1(nota)));
    return passando(lista, [](ui::Form& j) { press(j, "B_Altera"); }, {{"F_NotaEntradaDetalhe", noDetalhe}});
}

// The incoming notes, run, with the demo plant's note 4567 picked.
ui::Form* nota4567() {
    auto* notas = new TF_NotasEntrada(nullptr);
    notas->show();
    press(*notas, "b_executa");
    QWidget* grade = controle(*notas, "cxDBTNotas");
    clickRow(grade, rowShowing(grade, "4567"));
    return notas;
}

// The document manager of the demo plant's company 1, answering on a port of its own for as long as the
// caller keeps it.
std::shared_ptr<fakes::FakeManager> gerenciador() {
    auto manager = std::make_shared<fakes::FakeManager>(
        fakes::ManagerAccount{"12345678000195", "FRIGOVALE", "edoc", "edoc-local"});
    db::defaultDatabase()->connection().execute(
        "UPDATE KORVA_NFE.PARAMETROS SET EDOC_PORTA = :P WHERE CODIGO_EMPRESA = 1", {{"P", manager->port()}});
    return manager;
}

// The fiscal-document components read their servers from the program folder: a closed port there, so
// their status queries fail at once, while it lives.
struct ComponentesSemServidor {
    QTemporaryDir pasta;
    ComponentesSemServidor() {
        {
            QSettings ini(pasta.filePath("nfeConfig.ini"), QSettings::IniFormat);
            ini.setValue("Geral/Ambiente", 2);
            ini.setValue("Geral/TimeOut", 2000);
            ini.setValue("Servidores/NFe_Padrao_2_NFeStatusServico4",
                         "http://127.0.0.1:1/NFe_Padrao_2_NFeStatusServico4");
        }
        DefinePastaProgramaHost(pasta.path());
    }
    ~ComponentesSemServidor() { DefinePastaProgramaHost({}); }
};

}  // namespace

// The entries run in this order over one demo plant, each leaving it as its windows leave it: a settlement
// made by one is opened again by the next, and the parameters set for one stay for those below it.
QList<ClasseJanela> classesGado() {
    return {
        // The situation settlements of order 71 ("Insere Acerto Real" in the billing shortcuts), a new one
        // in their detail window and a payment line of it.
        {"TF_FaturamentoDetalheSituacao", [] { return atalhos("71", "SpeedButton5"); }},
        {"TF_ItemFaturamentoDetalheSituacao",
         [] {
             return atalhos(
                 "71", "SpeedButton5",
                 {{"F_FaturamentoDetalheSituacao", [](ui::Form& f) { press(f, "SpeedButton4"); }}});
         }},
        {"TF_DetalheAcertoFormaPagamentoSituacao",
         [] {
             return atalhos("71", "SpeedButton5",
                            {{"F_FaturamentoDetalheSituacao", [](ui::Form& f) { press(f, "SpeedButton4"); }},
                             {"F_ItemFaturamentoDetalheSituacao",
                              [](ui::Form& f) { pressOnPage(controle(f, "SpeedButton1")); }}});
         }},
        // Order 71's settlement in its detail window: a payment line (where the plant lets the billing change
        // the payables), the advances' parameters, and its price-list recalculation with a promissory-note
        // line.
        {"TF_DetalheAcertoFormaPagamento",
         [] {
             executa(
                 "UPDATE KORVA_PEC.PARAMETROS SET PERMITE_ALTERAR_TITULOS_FAT = 1 WHERE CODIGO_EMPRESA = 1");
             return detalhe71([](ui::Form& f) { pressOnPage(controle(f, "SpeedButton1")); });
         }},
        {"TF_FaturamentoDetalheDesconto", [] { return detalhe71(incluiAdiantamento); }},
        {"TF_CalculoFaturamentoEntrada", [] { return recalculo71(); }},
        {"TF_CalculoDetalheAcertoFormaPagamento",
         [] {
             return recalculo71(
                 {{"F_CalculoFaturamentoEntrada", [](ui::Form& f) { press(f, "SpeedButton7"); }}});
         }},
        // A new settlement of order 72 left with its advance out of it: the question on leaving asks for the
        // reason, before the user takes the advance and leaves.
        {"TF_ItemFaturamentoDetalheJustificativaAdiantamento",
         [] {
             return documentoAcerto("72", [](ui::Form& d) { press(d, "SpeedButton4"); },
                                    {{"F_ItemFaturamentoDetalhe",
                                      [](ui::Form& f) {
                                          press(f, "B_Sair");
                                          incluiAdiantamento(f);
                                          press(f, "B_Sair");
                                      }},
                                     {"F_FaturamentoDetalheDesconto",
                                      [](ui::Form& f) {
                                          auto* grade = controle(f, "DBGrid1");
                                          clickRow(grade, rowShowing(grade, "7272"));
                                          press(f, "B_Adiciona");
                                          press(f, "B_Ok");
                                      }}},
                                    {{"adiantamentos pendentes", ui::mrYes}});
         }},
        // Order 82's settlement of the rancher's own notes: its note editor and, for a complement of the
        // rancher's note, a species line of it.
        {"TF_ItemFaturamentoDetalheNotasFiscais", [] { return notaPJ82(); }},
        {"TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento",
         [] {
             return notaPJ82({{"F_ItemFaturamentoDetalheNotasFiscais",
                               [](ui::Form& f) {
                                   press(f, "b_NumeroNota");
                                   press(f, "B_Grava");
                               }},
                              {"F_PesquisaGlobal5", [](ui::Form& p) { press(p, "B_OK"); }},
                              {"F_ItemFaturamentoDetalheNotasFiscais",
                               [](ui::Form& f) {
                                   choose(f, "cxDBRadioTipoNota", "Terceiro Complemento");
                                   type(f, "DBEditNotaFiscal", "321");
                                   type(f, "DBEditSerie", "1");
                                   type(f, "DBEditValor", "1000");
                                   pressOnPage(controle(f, "b_adicionaEspecie"));
                                   press(f, "B_Sair");
                               }}},
                             true);
         }},
        // Order 1's lot prices, opened for changes ("Preços", confirmed with the user's password) where the
        // plant
        // asks a reason for a reclassified carcass price: a new unit price typed on line 21 asks for it.
        // (Before the
        // discount tables below, whose plant controls discounts and so keeps the unit price locked.)
        {"TF_OrdemCompraDetalheJustificativa",
         [] {
             executa("UPDATE KORVA_PEC.PARAMETROS SET UTILIZA_MOTIVO_RECLASSIFICACAO = 1");
             // A carcass price of a quota-checked plant is typed only where prices above the quota wait for
             // their release.
             executa("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET UTILIZA_LIBERACAO_PRECO = 1");
             executa(
                 "INSERT INTO KORVA_PEC.MOTIVO_RECLASSIFICACAO (ID_MOTIVO_RECLASSIFICACAO, DESCRICAO) VALUES "
                 "(4, 'Acabamento')");
             return passando(ordens(1), [](ui::Form& j) { press(j, "B_Altera"); },
                             {{"F_OrdemCompraDetalhe",
                               [](ui::Form& d) {
                                   pressOnPage(controle(d, "SpeedButton1"));
                                   auto* g =
                                       qobject_cast<ui::DBGrid*>(controle(d, "cxGrid1DBBandedTableView1"));
                                   const int linha = rowShowing(g, "318,00");
                                   const int coluna = g->columnOfField("VALOR_UNITARIO");
                                   const QString antes = g->model()->index(linha, coluna).data().toString();
                                   typeCell(g, linha, coluna, "320");
                                   clickRow(g, linha == 0 ? 1 : 0);
                                   // Without a reason the price is refused: the user types the old one back.
                                   typeCell(g, linha, coluna, antes);
                                   clickRow(g, linha == 0 ? 1 : 0);
                               }},
                              {"F_LoginOrdemCompra", [](ui::Form& l) {
                                   type(l, "Edit1", UsuarioBanco());
                                   type(l, "Edit2", "frigovale");
                                   press(l, "B_Ok");
                               }}});
         }},
        // The purchase orders: order 7's advances page ("Inclui"), its discount tables where the purchase
        // parameters control discounts, and, last, its cancellation, which asks for the reason.
        {"TF_OrdemCompraAdiantamento",
         [] { return ordem7([](ui::Form& d) { pressOnPage(controle(d, "SpeedButton18")); }); }},
        {"TF_OrdemCompraDetalheInsereTabelaDesconto",
         [] {
             executa("UPDATE KORVA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET CONTROLE_DESCONTO = 1");
             return ordem7([](ui::Form& d) { pressOnPage(controle(d, "btnIncluirTabelaDesconto")); });
         }},
        {"TF_JustificativaOrdemCompraGado",
         [] {
             return passando(ordens(7), [](ui::Form& j) { press(j, "SpeedButton2"); }, {},
                             {{"Deseja cancelar a ordem selecionada?", ui::mrYes}});
         }},
        // The settlements' incoming notes: note 2's species line, settlement line and the purchase its rural
        // promissory note refers to; note 881's advance payables of its supplier, offered on a new due date.
        {"TF_NotaEntradaDetalheItemEspecie",
         [] {
             return notaEntradaGado("2", [](ui::Form& d) { pressOnPage(controle(d, "B_IncluiEspecie")); });
         }},
        {"TF_NotaEntradaAcerto",
         [] {
             return notaEntradaGado("2", [](ui::Form& d) { pressOnPage(controle(d, "B_IncluiAcerto")); });
         }},
        {"TF_NotaEntradaDetalheTituloAdiantamento",
         [] {
             // The demo plant's advances are all paid: one still open to the supplier of note 881.
             executa(
                 "INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, "
                 "CODIGO_FORNECEDOR,"
                 " DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, ORIGEM, VALOR, VALOR_PAGO, "
                 "CODIGO_EMPENHO,"
                 " SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO)"
                 " SELECT 8811, 1, CODIGO_FORNECEDOR, TRUNC(SYSDATE) - 5, TRUNC(SYSDATE) - 5, TRUNC(SYSDATE) "
                 "- 5, 'A',"
                 " 1000, 0, 401, 2, 'AD-881' FROM KORVA_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = 881 AND "
                 "CODIGO_EMPRESA = 1");
             return notaEntradaGado("881",
                                    [](ui::Form& d) { pressOnPage(controle(d, "B_IncluiVencimento")); });
         }},
        {"TF_NotaEntradaDetalheCompraReferente",
         [] {
             return notaEntradaGado("2",
                                    [](ui::Form& d) { pressOnPage(controle(d, "B_NotaPromissoriaRural")); });
         }},
        // The e-document console of incoming note 4567's authorised NF-e ("eDoc" in the incoming notes), its
        // company's document manager answering: its cancellation, confirmed.
        {"TF_eDocCancelamento",
         [] {
             auto manager = gerenciador();
             return passando(nota4567(), [](ui::Form& j) { press(j, "BtneDoc"); },
                             {{"F_eDoc", [](ui::Form& c) { press(c, "btnCancela"); }}},
                             {{"Deseja realmente Cancelar", ui::mrYes}});
         }},
        // The same console where the company controls its EPEC documents (one of the demo plant's waits for
        // its authorisation): the alert bar's "Transmitir" lists them.
        {"TF_eDocContingenciaEPEC",
         [] {
             auto manager = gerenciador();
             executa(
                 "UPDATE KORVA_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = 1, CONTROLE_EPEC_INTERVALO = 5 WHERE "
                 "CODIGO_EMPRESA = 1");
             return passando(nota4567(), [](ui::Form& j) { press(j, "BtneDoc"); },
                             {{"F_eDoc", [](ui::Form& c) {
                                   // The alert bar is refreshed by the console's timer, which no control
                                   // runs.
                                   static_cast<TF_eDoc&>(c).TimerStandBy->fire();
                                   press(c, "btnContingencia");
                               }}});
         }},
        // The fiscal-document components' console (company 2) of outgoing note 2101, made an issued note with
        // its NF-e authorised (the demo plant's are still being typed), from the outgoing notes' "eDoc": its
        // cancellation.
        {"TF_eDocNFeCancelamento",
         [] {
             executa(
                 "UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A', CHAVE_ACESSO = "
                 "'35250698765432000198550010000021011210100010' WHERE ID_NOTA_FISCAL = 2101");
             executa(
                 "UPDATE KORVA_MAT.NOTA_SAIDA SET DATA_EMISSAO = TRUNC(SYSDATE), SITUACAO = 'I', "
                 "CODIGO_CLIENTE = 200,"
                 " NOTA_SAIDA = 2101, NUMERO_NOTA = 2101, SERIE = '1', ESPECIE = 'NFE' WHERE "
                 "SEQUENCIAL_NOTA_SAIDA = 2101");
             ComponentesSemServidor pasta;
             auto* notas = new TF_NotasFiscais(nullptr);
             notas->show();
             choose(*notas, "Combo_Empresa", "( 02) Frigovale Distribuidora Paulista Ltda");
             tick(*notas, "CkbEmitidas");
             press(*notas, "B_Localiza");
             QWidget* grade = controle(*notas, "cxGridNotas");
             clickRow(grade, rowShowing(grade, "2101"));
             return passando(notas, [](ui::Form& j) { press(j, "Btn_Edoc"); },
                             {{"F_eDoc_Nativo", [](ui::Form& c) { press(c, "btnCancela"); }}},
                             {{"Deseja realmente Cancelar", ui::mrYes}});
         }},
    };
}

}  // namespace korva::test
