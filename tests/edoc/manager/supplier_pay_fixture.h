#pragma once
// Note 101 of the manager fixture sold on order 7101 of load 9901 to a customer analysed by Supplier Pay
// (form 2), the order holding its Supplier transaction, with three receivables of which one the platform
// had authorised already; note 102 on order 7102 of the same load, of an ordinary customer.
#include <functional>

#include "edoc/manager/e_doc.h"
#include "framework/korva.h"
#include "platform/ui/modal.h"
#include "tests/edoc/manager/manager_fixture.h"

namespace supplier_test {

// The console with every log line kept as its colour's letter ("R" red, "G" green, " " black), a blank and
// the text.
class ConsoleGravada : public TF_eDoc {
  public:
    QStringList linhas;
    void exibirLog(const QString& texto, const QColor& cor) override {
        linhas << QString(cor == QColor(Qt::red) ? "R " : cor == QColor(Qt::darkGreen) ? "G " : "  ") + texto;
        TF_eDoc::exibirLog(texto, cor);
    }
    // The lines whose text holds one of the words, in order.
    QStringList com(const QStringList& palavras) const {
        QStringList r;
        for (const QString& l : linhas)
            for (const QString& p : palavras)
                if (l.contains(p)) {
                    r << l;
                    break;
                }
        return r;
    }
};

class SupplierPayTest : public manager_test::ManagerTest {
  protected:
    SupplierPayTest() {
        sql("INSERT INTO KORVA_VEN.TIPO_ANALISE_CREDITO (ID_TIPO_ANALISE_CREDITO, DESCRICAO, SUPPLIER_ENVIO_NFE_FSDA) "
            "VALUES (1, 'Supplier Pay', 0)");
        sql("UPDATE KORVA_FIN.CLIENTE SET FORMA_ANALISE_CREDITO = 2, ID_TIPO_ANALISE_CREDITO = 1 WHERE CODIGO_CLIENTE = 9001");
        sql("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, UF, FORMA_ANALISE_CREDITO) VALUES (9002, 'Joao da Silva', 'MS', 1)");
        sql("UPDATE KORVA_NFE.NOTA_FISCAL SET CODIGO_CLIENTE = 9002, VALOR_TOTAL = 800 WHERE ID_NOTA_FISCAL = 102");
        sql("UPDATE KORVA_NFE.NOTA_FISCAL SET VALOR_TOTAL = 4070 WHERE ID_NOTA_FISCAL = 101");
        for (int n : {101, 102}) {
            sql(QString("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO) "
                        "VALUES (%1, %1, 1, 9901)")
                    .arg(n + 7000));
            sql(QString("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO, "
                        "SEQUENCIAL_PEDIDO, NUMERO_NOTA) VALUES (%1, %2, 9901, %3, %4)")
                    .arg(n + 8000)
                    .arg(n)
                    .arg(n + 7000)
                    .arg(n + 503));
        }
        sql("UPDATE KORVA_VEN.PEDIDO SET SUPPLIER_CODIGO_TRANSACAO = 'SP-TX-1' WHERE SEQUENCIAL_PEDIDO = 7101");
        for (int t : {71011, 71012, 71013}) {
            sql(QString("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, VALOR) "
                        "VALUES (%1, 1, 1356.66)")
                    .arg(t));
            sql(QString("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                        "SEQUENCIAL_NOTA_SAIDA) VALUES (%1, 8101)")
                    .arg(t));
        }
        sql("UPDATE KORVA_FIN.TITULO_RECEBER SET SUPPLIER_CODIGO_AUTORIZACAO = 'SP-ANTIGO' "
            "WHERE SEQUENCIAL_TITULO_RECEBER = 71013");
        LimpaClausulaIn(14);
        InsereClausulaIn(14, 9901);
    }
    // Opens the console on the load list; `acao` runs while it is shown.
    void abrirCarga(const std::function<void(TF_eDoc&)>& acao) {
        ui::ModalDriver driver;
        driver.on("F_eDoc", [&](ui::Form& f) {
            acao(static_cast<TF_eDoc&>(f));
            return int(ui::mrOk);
        });
        console.gerenciarRomaneio();
    }
    // Ticks exactly the given notes of the load list.
    static void marcar(TF_eDoc& c, const QList<int>& notas) { manager_test::marcarNotas(c.DBTVRomaneio, notas); }
    QString situacao(int id) {
        return valor(QString("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(id)).toString();
    }
    void sql(const QString& s) { db.host().execute(s); }
    QVariant valor(const QString& s) { return db.host().scalar(s); }
    // The requests made of the platform, in order: note, operation, transaction.
    QStringList solicitacoes() {
        QStringList r;
        for (const auto& l : db.host()
                                 .select("SELECT ID_NOTA_FISCAL || ' ' || OPERACAO || ' ' || CODIGO_TRANSACAO "
                                         "FROM KORVA_VEN.SUPPLIER_PAY_SOLICITACAO ORDER BY ID_SUPPLIER_PAY_SOLICITACAO")
                                 .rows)
            r << l[0].toString();
        return r;
    }

    ConsoleGravada console;
};

// The keys the notes get when sent.
inline constexpr const char* kChave101 = "50250678393592000146550010000006041028190690";
inline constexpr const char* kChave102 = "50250678393592000146550010000006051000001024";

}  // namespace supplier_test
