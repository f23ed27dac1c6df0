// The window classes of receivables, notes and printing that only an owner window opens, each reached as a
// user reaches it: the owner shown, its row picked, its control pressed, and on through the windows that open.
#include <functional>

#include "finance/receivables/instrucao_titulo.h"
#include "finance/receivables/recebimento_titulo.h"
#include "finance/receivables/titulo_receber_novo.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/ui/modal.h"
#include "tests/modules/window_classes.h"
#include "tests/support/user_hands.h"

namespace korva::test {

namespace {

namespace maos = korva::test;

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
        caminho.on(e.janela, [e](ui::Form& f) {
            e.faz(f);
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
    sql("INSERT INTO KORVA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, ORIGEM)"
        " SELECT 9901, 5001, 'A' WHERE NOT EXISTS (SELECT 1 FROM KORVA_FIN.TITULO_RECEBER_BOLETO"
        " WHERE ID_TITULO_RECEBER_BOLETO = 9901)");
    sql("INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, DESCRICAO, CODIGO_INSTRUCAO_COBRANCA)"
        " SELECT 9901, 'RETIRADA DO BANCO', 9901 WHERE NOT EXISTS (SELECT 1 FROM KORVA_FIN.INSTRUCAO_COBRANCA"
        " WHERE ID_INSTRUCAO_COBRANCA = 9901)");
    sql("INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA) SELECT 5001, 9901"
        " WHERE NOT EXISTS (SELECT 1 FROM KORVA_FIN.INSTRUCAO_TITULO WHERE ID_INSTRUCAO_COBRANCA = 9901)");
    sql("UPDATE KORVA_VEN.PARAMETROS SET CODIGO_INSTRUCAO_CANCELAMENTO = 9901 WHERE CODIGO_EMPRESA = 1");
}

// The substitute slip of title 5001, from its editor's slip page.
const QList<Etapa> substituto{{"F_Titulo_Receber_Novo_Detalhe", [](ui::Form& d) {
                                   maos::pickTab(d, "TabBoleto");
                                   maos::press(d, "btnSubstituir");
                               }}};

}  // namespace

QList<ClasseJanela> classesNotas() {
    return {
        // The write-off of open title 5003 by a post-dated cheque, and a cheque added to it.
        {"TF_Recebimento_Titulo_Cheque", [] { return pelas(recebimento(), baixa("5003", "44")); }},
        {"TF_Recebimento_Titulo_Cheque_Detalhe",
         [] {
             return pelas(recebimento(), baixa("5003", "44"), {{"F_Recebimento_Titulo_Cheque", aperta("SpeedButton1")}});
         }},
        // The conversion of open title 5003 into new titles, and a new title added.
        {"TF_Recebimento_Titulo_Conversao", [] { return pelas(recebimento(), baixa("5003", "45")); }},
        {"TF_Recebimento_Titulo_Conversao_Detalhe",
         [] {
             return pelas(recebimento(), baixa("5003", "45"), {{"F_Recebimento_Titulo_Conversao", aperta("b_adiciona")}});
         }},
        // An instruction of title 5001 with its observation, shown by a double click on the editor's row.
        {"TF_Titulo_Receber_Novo_Observacao_Instrucao",
         [] {
             sql("INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA,"
                 " CODIGO_INSTRUCAO_COBRANCA, OBSERVACAO) VALUES (5001, 97, 97, 'Protestar após o quinto dia útil')");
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
                 " SEQUENCIAL_TITULO_RECEBER, MENSAGEM) VALUES (9901, 5001, 'Somente é permitido gerar boletos para"
                 " títulos de Espécie Cobrança do Tipo Cobrança!')");
             return pelas(titulos(), titulo("5001", [](ui::Form& l) {
                              auto* grade = qobject_cast<QWidget*>(findControl(l, "view_TituloReceber"));
                              maos::clickCell(grade, rowShowing(grade, "5001"),
                                              static_cast<TF_Titulo_Receber_Novo&>(l).view_TituloReceber->columnOfField("GERADO"));
                          }));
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
