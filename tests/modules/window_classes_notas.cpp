// The window classes of receivables, notes and printing that only an owner window opens, each reached as a
// user reaches it: the owner shown, its row picked, its control pressed, and on through the windows that
// open.
#include <QAbstractButton>
#include <QSet>
#include <functional>

#include "finance/receivables/instrucao_titulo.h"
#include "finance/receivables/recebimento_titulo.h"
#include "finance/receivables/titulo_receber_novo.h"
#include "notes/freight/fretes_ctrc.h"
#include "notes/incoming/notas_entrada.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal.h"
#include "platform/ui/prompter.h"
#include "platform/ui/window_registry.h"
#include "tests/modules/window_classes.h"
#include "tests/support/user_hands.h"

namespace korva::test {

namespace {

namespace maos = korva::test;

// Leaves a window by its cancel button where it has one.
void sai(ui::Form& f) {
    for (QAbstractButton* b : f.findChildren<QAbstractButton*>()) {
        const QString c = ui::caption(b).remove('&').trimmed();
        if ((c == "Cancela" || c == "Cancelar" || c == "Sair") && whyUnusable(b).isEmpty()) {
            maos::press(b);
            return;
        }
    }
}

// The user answers Yes to the question that holds `texto` while `faz` runs; every other question goes to the
// scan's prompter, which keeps its texts.
class Confirma : public ui::Prompter {
  public:
    Confirma(ui::Prompter& fora, QString texto) : fora_(fora), texto_(std::move(texto)) {}
    ui::Answer ask(const ui::Prompt& p) override {
        if (p.type != ui::PromptType::Message || !p.text.contains(texto_)) return fora_.ask(p);
        ui::Answer a;
        a.result = ui::mrYes;
        return a;
    }
    void setClipboardText(const QString& t) override { fora_.setClipboardText(t); }
    QString clipboardText() override { return fora_.clipboardText(); }

  private:
    ui::Prompter& fora_;
    QString texto_;
};

void respondeSim(const QString& texto, const std::function<void()>& faz) {
    ui::ScopedPrompter sim(std::make_unique<Confirma>(ui::prompter(), texto));
    faz();
}

// What a user does in a window that opens on the way: it is then left as the user leaves it.
struct Etapa {
    const char* janela;
    std::function<void(ui::Form&)> faz;
};

// The owner shown, what the user does in it, and in each window that opens on the way what the entry says;
// the window the entry names opens last and is examined by the scan.
ui::Form* pelas(ui::Form* dono, const std::function<void(ui::Form&)>& faz, const QList<Etapa>& depois = {}) {
    dono->show();
    ui::ModalDriver caminho;
    for (const Etapa& e : depois)
        caminho.on(e.janela, [e, feito = QSet<ui::Form*>()](ui::Form& f) mutable {
            // Done once; a window that is still open is then left as a user who changed nothing leaves it.
            if (!feito.contains(&f)) {
                feito.insert(&f);
                e.faz(f);
            } else {
                sai(f);
            }
            return f.modalResult() ? f.modalResult() : int(ui::mrCancel);
        });
    faz(*dono);
    return dono;
}

// A control pressed on its page.
std::function<void(ui::Form&)> aperta(const char* controle) {
    return [controle](ui::Form& f) { pressOnPage(qobject_cast<QWidget*>(findControl(f, controle))); };
}

// The write-off window: the demo plant's open title `titulo` picked by its key and written off by the kind
// `tipo` (44 a post-dated cheque, 45 a conversion into new titles).
std::function<void(ui::Form&)> baixa(const char* titulo, const char* tipo) {
    return [titulo, tipo](ui::Form& f) {
        maos::type(f, "Edit1", titulo);
        maos::type(f, "Edit3", tipo);
        maos::press(f, "b_baixar");
    };
}

ui::Form* recebimento() { return new TF_Recebimento_Titulo(nullptr); }

void sql(const char* comando) { db::defaultDatabase()->connection().execute(comando); }

// The titles receivable, open and overdue too, with the row of title `titulo` picked: what `faz` does then.
std::function<void(ui::Form&)> titulo(const char* chave, const std::function<void(ui::Form&)>& faz) {
    return [chave, faz](ui::Form& f) {
        maos::tick(f, "CheckBox3");
        maos::press(f, "B_Pesquisa");
        auto* grade = qobject_cast<QWidget*>(findControl(f, "view_TituloReceber"));
        maos::clickRow(grade, rowShowing(grade, chave));
        faz(f);
    };
}

ui::Form* titulos() { return new TF_Titulo_Receber_Novo(nullptr); }

// The withdrawal instruction of the company given to title 5001, which has a slip: its slip may be replaced.
void retirada5001() {
    sql("INSERT INTO KORVA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, "
        "ORIGEM)"
        " SELECT 9901, 5001, 'A' WHERE NOT EXISTS (SELECT 1 FROM KORVA_FIN.TITULO_RECEBER_BOLETO"
        " WHERE ID_TITULO_RECEBER_BOLETO = 9901)");
    sql("INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, DESCRICAO, "
        "CODIGO_INSTRUCAO_COBRANCA)"
        " SELECT 9901, 'RETIRADA DO BANCO', 9901 WHERE NOT EXISTS (SELECT 1 FROM KORVA_FIN.INSTRUCAO_COBRANCA"
        " WHERE ID_INSTRUCAO_COBRANCA = 9901)");
    sql("INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA) SELECT "
        "5001, 9901"
        " WHERE NOT EXISTS (SELECT 1 FROM KORVA_FIN.INSTRUCAO_TITULO WHERE ID_INSTRUCAO_COBRANCA = 9901)");
    sql("UPDATE KORVA_VEN.PARAMETROS SET CODIGO_INSTRUCAO_CANCELAMENTO = 9901 WHERE CODIGO_EMPRESA = 1");
}

// The substitute slip of title 5001, from its editor's slip page.
const QList<Etapa> substituto{{"F_Titulo_Receber_Novo_Detalhe", [](ui::Form& d) {
                                   maos::pickTab(d, "TabBoleto");
                                   maos::press(d, "btnSubstituir");
                               }}};

// The incoming notes, run, and the note `numero` opened from its row; in the note's window, its page `aba`
// picked, the first row of its grid `grade` clicked and `controle` pressed; then on through `depois`.
ui::Form* notaEntrada(const char* numero, const char* aba, const char* grade, const char* controle,
                      QList<Etapa> depois = {}) {
    depois.prepend({"F_NotasEntradaDetalhe", [aba, grade, controle](ui::Form& d) {
                        maos::pickTab(d, aba);
                        if (grade) maos::clickRow(qobject_cast<QWidget*>(findControl(d, grade)), 0);
                        maos::press(d, controle);
                        // The financial page is checked as it is left: the user turns back to the note's
                        // data.
                        maos::pickTab(d, "TabSheet1");
                    }});
    return pelas(
        new TF_NotasEntrada(nullptr),
        [numero](ui::Form& l) {
            maos::press(l, "b_executa");
            auto* notas = qobject_cast<QWidget*>(findControl(l, "cxDBTNotas"));
            maos::clickRow(notas, rowShowing(notas, numero));
            maos::press(l, "B_Altera");
        },
        depois);
}

// The invoiced notes of load 5801, made a load still being distributed (its notes open for changes), the note
// showing `situacao` picked and `controle` pressed; then on through `depois`.
ui::Form* notasFaturadas5801(const char* situacao, const char* controle, QList<Etapa> depois = {}) {
    sql("UPDATE KORVA_VEN.ROMANEIO SET DISTRIBUIR = 'C' WHERE SEQUENCIAL_ROMANEIO = 5801");
    depois.prepend({"F_Nota_Faturada", [situacao, controle](ui::Form& n) {
                        auto* notas = qobject_cast<QWidget*>(findControl(n, "DBGrid1"));
                        maos::clickRow(notas, rowShowing(notas, situacao));
                        maos::press(n, controle);
                    }});
    return pelas(
        ui::createWindow("F_Faturamento"),
        [](ui::Form& f) {
            auto* cargas = qobject_cast<QWidget*>(findControl(f, "DBGrid1"));
            maos::clickRow(cargas, rowShowing(cargas, "5801"));
            maos::press(f, "B_NotasFaturadas");
        },
        depois);
}

// The return of the demo plant's printed note 4401 of the kind `tipo`, its wizard started; then on through
// `depois`.
ui::Form* devolucao4401(const char* tipo, const QList<Etapa>& depois = {}) {
    return pelas(
        ui::createWindow("F_DevolucaoMercadoria"),
        [tipo](ui::Form& r) {
            maos::type(r, "Edit_Nota", "4401");
            maos::choose(r, "CB_TipoDevolucao", QString::fromUtf8(tipo));
            maos::press(r, "B_Devolucao");
        },
        depois);
}

// A stand-alone note 9711 of the indirect export category (8706) with one item of 100 kg of material 520,
// exported whole by a reference to an incoming note (the demo plant keeps no stand-alone note).
void avulsa9711() {
    sql("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ORIGEM, CODIGO_EMPRESA, CODIGO_CLIENTE, "
        "ESPECIE, SERIE,"
        " NOTA_SAIDA, DATA_EMISSAO, DATA_SAIDA, TOTAL_PRODUTOS, VALOR_TOTAL, CODIGO_INDICE, "
        "SEQUENCIAL_CATEGORIA_PEDIDO,"
        " NOTA_MANUAL, TIPO_FRETE, FINALIDADE_EMISSAO, UF, SEQUENCIAL_PORTO)"
        " SELECT 9711, 'M', 1, 200, 'NFe', '1', 9711, TRUNC(SYSDATE), TRUNC(SYSDATE), 3000, 3000, 1, 8706, "
        "0, 'C', '1',"
        " (SELECT UF FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 200), 1"
        " WHERE NOT EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9711)");
    sql("INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM, SEQUENCIAL_ITEM_NOTA_SERVICO, "
        "SEQUENCIAL_NOTA_SAIDA, TIPO,"
        " CODIGO_PRODUTO, SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, PESO, QUANTIDADE, "
        "VALOR_UNITARIO,"
        " VALOR_TOTAL, CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_IPI, SITUACAO_TRIBUTARIA_PIS, "
        "CODIGO_NATUREZA_OPERACAO,"
        " ID_CLASSIFICACAO_FISCAL)"
        " SELECT 97110, 97110, 9711, 'P', '2001', 20, 520, 'KG', 100, 4, 30, 3000, '000', '53', '01', 5102, 1"
        " WHERE NOT EXISTS (SELECT 1 FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = "
        "97110)");
    sql("INSERT INTO KORVA_MAT.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA_EXPORTACAO, SEQUENCIAL_ITEM_NOTA_SERVICO,"
        " SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA, NUMERO_RE) SELECT 97111, 97110, "
        "67301, 520, 100,"
        " '2026/0001' WHERE NOT EXISTS (SELECT 1 FROM KORVA_MAT.ITEM_NOTA_EXPORTACAO WHERE "
        "ID_ITEM_NOTA_EXPORTACAO = 97111)");
}

// The stand-alone notes with the issued ones, note 9711 found and `controle` pressed; then on through
// `depois`.
ui::Form* avulsa9711(const char* controle, const QList<Etapa>& depois) {
    avulsa9711();
    return pelas(
        ui::createWindow("F_Nota_Avulsa"),
        [controle](ui::Form& l) {
            maos::tick(l, "CkbEmitidas");
            maos::press(l, "B_Localiza");
            auto* notas = qobject_cast<QWidget*>(findControl(l, "DBGrid1"));
            maos::clickRow(notas, rowShowing(notas, "9711"));
            maos::press(l, controle);
        },
        depois);
}

// Note 9711's item opened and on its export page the references' page `pagina` picked and `controle` pressed.
ui::Form* exportacao9711(const char* pagina, const char* controle) {
    return avulsa9711("B_Altera", {{"F_Nota_Avulsa_Detalhe",
                                    [](ui::Form& d) {
                                        maos::pickTab(d, "TabItens");
                                        maos::press(d, "b_modifica_item");
                                    }},
                                   {"F_Nota_Avulsa_Detalhe_Item", [pagina, controle](ui::Form& i) {
                                        maos::pickTab(i, "tsExportacao");
                                        maos::type(i, "DBEditDrawnback", "20260000001");
                                        maos::pickTab(i, pagina);
                                        maos::press(i, controle);
                                    }}});
}

}  // namespace

QList<ClasseJanela> classesNotas() {
    return {
        // The write-off of open title 5003 by a post-dated cheque, and a cheque added to it.
        {"TF_Recebimento_Titulo_Cheque", [] { return pelas(recebimento(), baixa("5003", "44")); }},
        {"TF_Recebimento_Titulo_Cheque_Detalhe",
         [] {
             return pelas(recebimento(), baixa("5003", "44"),
                          {{"F_Recebimento_Titulo_Cheque", aperta("SpeedButton1")}});
         }},
        // The conversion of open title 5003 into new titles, and a new title added.
        {"TF_Recebimento_Titulo_Conversao", [] { return pelas(recebimento(), baixa("5003", "45")); }},
        {"TF_Recebimento_Titulo_Conversao_Detalhe",
         [] {
             return pelas(recebimento(), baixa("5003", "45"),
                          {{"F_Recebimento_Titulo_Conversao", aperta("b_adiciona")}});
         }},
        // An instruction of title 5001 with its observation, shown by a double click on the editor's row.
        {"TF_Titulo_Receber_Novo_Observacao_Instrucao",
         [] {
             sql("INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA,"
                 " CODIGO_INSTRUCAO_COBRANCA, OBSERVACAO) VALUES (5001, 97, 97, 'Protestar após o quinto dia "
                 "útil')");
             return pelas(titulos(), titulo("5001", aperta("B_Altera")),
                          {{"F_Titulo_Receber_Novo_Detalhe", [](ui::Form& d) {
                                maos::pickTab(d, "TabInstrucoes");
                                maos::doubleClickRow(qobject_cast<QWidget*>(findControl(d, "DBGrid2")), 0);
                            }}});
         }},
        {"TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar",
         [] {
             retirada5001();
             return pelas(titulos(), titulo("5001", aperta("B_Altera")), substituto);
         }},
        // The title the substitute slip made, its details shown.
        {"TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza",
         [] {
             retirada5001();
             QList<Etapa> caminho = substituto;
             caminho << Etapa{"F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar", [](ui::Form& j) {
                                  maos::press(j, "B_Gravar");
                                  maos::press(j, "b_detalhe");
                              }};
             return pelas(titulos(), titulo("5001", aperta("B_Altera")), caminho);
         }},
        // Title 5001 got no slip, for a reason recorded when its slip was asked for: the list's "Gerado" cell
        // shows it.
        {"TF_Titulo_Receber_Inconsistencias",
         [] {
             sql("INSERT INTO KORVA_FIN.TITULO_RECEB_INCONSISTENCIA (ID_TITULO_RECEB_INCONSISTENCIA,"
                 " SEQUENCIAL_TITULO_RECEBER, MENSAGEM) VALUES (9901, 5001, 'Somente é permitido gerar "
                 "boletos para"
                 " títulos de Espécie Cobrança do Tipo Cobrança!')");
             return pelas(
                 titulos(), titulo("5001", [](ui::Form& l) {
                     auto* grade = qobject_cast<QWidget*>(findControl(l, "view_TituloReceber"));
                     maos::clickCell(
                         grade, rowShowing(grade, "5001"),
                         static_cast<TF_Titulo_Receber_Novo&>(l).view_TituloReceber->columnOfField("GERADO"));
                 }));
         }},
        // A new title typed in the list's editor (client 200, a duplicate of 60,00 for the meat sales), split
        // into installments.
        {"TF_GerarParcelasContasReceber",
         [] {
             return pelas(titulos(), aperta("B_Novo"),
                          {{"F_Titulo_Receber_Novo_Detalhe", [](ui::Form& t) {
                                maos::type(t, "DBE_Cliente", "200");
                                maos::type(t, "DBE_Especie", "DUP");
                                maos::type(t, "DBE_NumeroTitulo", "NF9701");
                                maos::type(t, "MovrenDBDateTimeEdit3",
                                           db::serverToday().addDays(30).toString("dd/MM/yyyy"));
                                maos::type(t, "DBE_Empenho", "601");
                                maos::type(t, "DBE_Valor", "60");
                                maos::press(t, "b_parcela");
                            }}});
         }},
        // The incoming notes' item editors: the service note 880's description item, the cattle-species note
        // 881's cattle and the customer return 882's returned product.
        {"TF_NotasEntradaDetalheItemNota",
         [] { return notaEntrada("880", "TabSheet7", "DBGridServico", "SpeedButton2"); }},
        {"TF_NotasEntradaDetalheItemEspecie",
         [] { return notaEntrada("881", "TabSheet8", "DBGridEspecie", "SpeedButton3"); }},
        {"TF_NotasEntradaDetalheItemDevolucao",
         [] { return notaEntrada("882", "TabSheet4", "DBGridDevolucao", "b_modifica_item_devolucao"); }},
        // Note 4567's financial distribution, a line added.
        {"TF_NotasEntradaDetalheCusto",
         [] { return notaEntrada("4567", "TabSheet9", nullptr, "b_AdicionaCusto"); }},
        // Item 500 of note 4567 with the social security retention, its main retention's processes.
        {"TF_Nota_Entrada_Detalhe_Item_Processos",
         [] {
             return notaEntrada(
                 "4567", "TabSheet2", "DBGridItens", "b_modifica_item",
                 {{"F_NotasEntradaDetalheItem", [](ui::Form& i) {
                       maos::pickTabsOf(qobject_cast<QWidget*>(findControl(i, "chkPossuiContribuicao")));
                       maos::tick(i, "chkPossuiContribuicao");
                       maos::pickTabsOf(qobject_cast<QWidget*>(findControl(i, "lblPrevProcessoPrincipal")));
                       maos::press(i, "lblPrevProcessoPrincipal");
                   }}});
         }},
        // Item 500 of note 4567, of a category that distributes by item, its distribution line (the item's
        // whole
        // value) changed.
        {"TF_NotasEntradaDetalheItemObjetoCustoDetalhe",
         [] {
             sql("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1"
                 " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 5520");
             sql("INSERT INTO KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, "
                 "SEQUENCIAL_NOTA_ENTRADA,"
                 " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR)"
                 " SELECT 7491, 67301, 500, 1, 501, 10, ROUND(NVL(VALOR_TOTAL, 0) - NVL(DESCONTO_NOTA, 0)"
                 " + NVL(VALOR_FRETE, 0) + NVL(DESPESAS_ACESSORIAS, 0), 2) FROM KORVA_MAT.ITEM_ENTRADA"
                 " WHERE SEQUENCIAL_NOTA_ENTRADA = 67301 AND CODIGO_MATERIAL = 500 AND NOT EXISTS (SELECT 1 "
                 "FROM"
                 " KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = 7491)");
             return notaEntrada("4567", "TabSheet2", "DBGridItens", "b_modifica_item",
                                {{"F_NotasEntradaDetalheItem", [](ui::Form& i) {
                                      maos::pickTab(i, "TabSheet2");
                                      maos::press(i, "b_modify_obj_custo_empenho");
                                  }}});
         }},
        // Bill 9001 of the billing company, its recipient (an outside customer) paying, printed: the title
        // data it needs first.
        {"TF_Fretes_CTRC_Titulo",
         [] {
             sql("UPDATE KORVA_PEC.FRETE_CTRC SET QUEMPAGA = 1 WHERE NUMERO_CTRC = 9001");
             return pelas(ui::createWindow("F_Fretes_CTRC"), [](ui::Form& f) {
                 maos::choose(f, "DBLookupComboBox1", "( 11) Frigovale Faturamento Ltda");
                 auto* fretes = qobject_cast<QWidget*>(findControl(f, "DBGrid1"));
                 maos::clickRow(fretes, rowShowing(fretes, "9001"));
                 maos::press(f, "B_Print");
             });
         }},
        // The bill of a printed note of load 5801: "CTRC" of the invoiced notes, and in its options "Gerar
        // CTRC"
        // (a load whose bill is to be made goes there at once).
        {"TF_GerarFrete",
         [] {
             return notasFaturadas5801("Impressa", "B_CTRC", {{"F_Nota_Faturada_CTRC", [](ui::Form& o) {
                                                                   maos::choose(o, "cxRadioGroup1",
                                                                                "Gerar CTRC");
                                                                   maos::press(o, "SpeedButton2");
                                                               }}});
         }},
        // An item of a generated note of load 5801, from the note's editor.
        {"TF_Faturamento_Nota_Saida_Item",
         [] {
             return notasFaturadas5801("Gerada", "B_Modifica", {{"F_Faturamento_Nota_Saida", [](ui::Form& d) {
                                                                     maos::pickTab(d, "TS_Itens");
                                                                     maos::press(d, "B_ModificaItem");
                                                                 }}});
         }},
        // The prescriptions of a printed note of load 5801, of a company that sells agricultural products.
        {"TF_Receituarios",
         [] {
             sql("UPDATE KORVA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'AGRI' WHERE CODIGO_EMPRESA = 11");
             return notasFaturadas5801("Impressa", "B_Receituario");
         }},
        // The return wizard of note 4401; for a reinvoicing, the reason given, the returned order updated and
        // the
        // new order typed.
        {"TF_DevolucaoMercadoriaAssistente", [] { return devolucao4401("Devolução"); }},
        {"TF_DevolucaoDigitacaoPedido",
         [] {
             return devolucao4401("Refaturamento",
                                  {{"F_DevolucaoMercadoriaAssistente", [](ui::Form& a) {
                                        auto* motivo =
                                            qobject_cast<QWidget*>(findControl(a, "CurrencyEdit1"));
                                        maos::type(motivo, "1", Leave::Stay);
                                        maos::pressKey(motivo, "Enter");
                                        maos::press(a, "B_Avancar6");
                                        respondeSim("Confirma atualização do pedido?",
                                                    [&a] { maos::press(a, "B_GerarPedido"); });
                                        maos::press(a, "B_Avancar0");
                                        maos::press(a, "b_Pedido");
                                    }}});
         }},
        // The export references of a stand-alone note's item: an incoming note of the indirect export, and a
        // shipment note of a category that also forms export lots.
        {"TF_Nota_Avulsa_Detalhe_item_exportacao",
         [] { return exportacao9711("tsNotaEntradaRef", "btnIncluirEntradaRef"); }},
        {"TF_NotaAvulsaDetalheItemExportacaoRemessa",
         [] {
             sql("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET VENDA_EXPORTACAO_LOTE = 1 WHERE "
                 "SEQUENCIAL_CATEGORIA_PEDIDO = 8706");
             return exportacao9711("tsNotaSaidaRef", "btnIncluirSaidaRef");
         }},
        // The sanitary certificate of stand-alone note 9711, its NF-e (the demo plant's 1001) authorised and
        // of
        // the company's own issue: "Certificados" of the e-document console the notes' "eDoc" opens.
        {"TF_Rel_Nota_Avulsa_Certificado_Inspecao",
         [] {
             avulsa9711();
             sql("UPDATE KORVA_NFE.NOTA_FISCAL SET ORIGEM = 'A' WHERE ID_NOTA_FISCAL = 1001");
             sql("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 1001 WHERE SEQUENCIAL_NOTA_SAIDA = 9711");
             return avulsa9711("b_eDoc", {{"F_eDoc", aperta("BtnCertificados")},
                                          {"F_eDoc_Nativo", aperta("BtnCertificados")}});
         }},
        // The instruction "Abatimento sem envio ao banco" given to the first title listed.
        {"TF_Instrucao_Titulo_Detalhe",
         [] {
             return pelas(new TF_Instrucao_Titulo(nullptr), [](ui::Form& w) {
                 maos::type(w, "Edit_Instrucao", "95");
                 maos::clickRow(qobject_cast<QWidget*>(findControl(w, "DBGrid1")), 0);
                 maos::press(w, "B_Adiciona");
             });
         }},
    };
}

}  // namespace korva::test
