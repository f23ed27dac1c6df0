#include "finance/receivables/titulo_receber_novo.h"

#include <QVBoxLayout>

#include "framework/korva.h"
#include "notes/invoiced/nota_faturada.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }

const QStringList kColunas = {"CODIGO_EMPRESA", "CODIGO_EMPRESA_LOCAL", "NUMERO_TITULO", "CODIGO_CLIENTE",
                              "DATA_EMISSAO", "DATA_VENCIMENTO", "DATA_VENCIMENTO_ORIGINAL", "VALOR",
                              "CODIGO_INDICE", "ID_ESPECIE_COBRANCA", "SEQUENCIAL_ESPECIE_TITULO",
                              "SEQUENCIAL_NOTA_SAIDA", "ORIGEM", "SITUACAO_APROVACAO"};

}  // namespace

std::function<bool()> TF_Titulo_Receber_Novo::NotaAvulsaAberta = [] { return false; };

TF_Titulo_Receber_Novo::TF_Titulo_Receber_Novo(QWidget* owner) : TF_EntryGrid2(owner, "F_Titulo_Receber_Novo") {
    setCaption("Títulos a Receber");
    Q_Empresa = new db::Query();
    Q_Empresa->setSql("SELECT 0 CODIGO_EMPRESA, '<Todas>' RAZAO_SOCIAL FROM DUAL UNION ALL\n"
                      "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA ORDER BY 1");
    Upd_Titulo_Receber = new db::UpdateSql();
    {
        QStringList sets, vals;
        for (const QString& c : kColunas) {
            sets << c + " = :" + c;
            vals << ":" + c;
        }
        Upd_Titulo_Receber->insertSQL.setText("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, " +
                                              kColunas.join(", ") + ")\nVALUES (:SEQUENCIAL_TITULO_RECEBER, " +
                                              vals.join(", ") + ")");
        Upd_Titulo_Receber->modifySQL.setText("UPDATE KORVA_FIN.TITULO_RECEBER SET " + sets.join(", ") +
                                              "\n WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER");
        Upd_Titulo_Receber->deleteSQL.setText(
            "DELETE FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER");
    }
    Q_Titulo_Receber = new db::Query();
    Q_Titulo_Receber->setSql(
        "SELECT T.*, ET.CODIGO_ESPECIE, ET.DESCRICAO DESCRICAO_ESPECIE_TITULO FROM KORVA_FIN.TITULO_RECEBER T\n"
        "  LEFT JOIN KORVA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
        " WHERE (:EMPRESA = 0 OR T.CODIGO_EMPRESA = :EMPRESA)\n"
        "   AND (T.SEQUENCIAL_TITULO_RECEBER = :CHAVE OR (:CHAVE = -1 AND (\n"
        "        (:ABERTO = 'S' AND T.DATA_BAIXA IS NULL AND T.DATA_VENCIMENTO >= TRUNC(SYSDATE))\n"
        "     OR (:LIQUIDADO = 'S' AND T.DATA_BAIXA IS NOT NULL)\n"
        "     OR (:VENCIDO = 'S' AND T.DATA_BAIXA IS NULL AND T.DATA_VENCIMENTO < TRUNC(SYSDATE)))))\n"
        " ORDER BY T.DATA_VENCIMENTO");
    Q_Titulo_Receber->cachedUpdates = true;
    Q_Titulo_Receber->updateObject = Upd_Titulo_Receber;
    Q_Titulo_Receber->afterInsert = [this](db::Query& q) { Q_Titulo_ReceberAfterInsert(q); };
    Q_Titulo_Receber->beforePost = [this](db::Query& q) { Q_Titulo_ReceberBeforePost(q); };
    Q_Titulo_Receber->afterPost = [this](db::Query& q) { Q_Titulo_ReceberAfterPost(q); };
    MainTable = Q_Titulo_Receber;
    DS_Titulo_Receber = new db::DataSource(Q_Titulo_Receber);
    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    DBGrid1->setDataSource(DS_Titulo_Receber);
    DBGrid1->addColumn("NUMERO_TITULO", "Título", 80);
    DBGrid1->addColumn("DATA_VENCIMENTO", "Vencimento", 80);
    DBGrid1->addColumn("VALOR", "Valor", 90);
    DBGrid1->setReadOnly(true);
    Corpo->addWidget(DBGrid1, 1);
    Grid = DBGrid1;
    F_Titulo_Receber_Novo_Detalhe = new TF_Titulo_Receber_Novo_Detalhe(this);
    finishCreate();
}

TF_Titulo_Receber_Novo::~TF_Titulo_Receber_Novo() {
    delete F_Titulo_Receber_Novo_Detalhe;
    FormDestroy();
    delete DS_Titulo_Receber;
    delete Q_Titulo_Receber;
    delete Upd_Titulo_Receber;
    delete Q_Empresa;
}

void TF_Titulo_Receber_Novo::B_NovoClick() { F_Titulo_Receber_Novo_Detalhe->NovoRegistro(*Q_Titulo_Receber); }

void TF_Titulo_Receber_Novo::B_AlteraClick() {
    if (Q_Titulo_Receber->isEmpty()) return;
    F_Titulo_Receber_Novo_Detalhe->AlteraRegistro(*Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterInsert(db::Query& q) {
    q.fieldByName("SEQUENCIAL_TITULO_RECEBER").setValue(ProximoSequencial("KORVA_FIN.SQ_TITULO_RECEBER"));
    q.fieldByName("CODIGO_EMPRESA").setValue(EmpresaAtual());
    q.fieldByName("CODIGO_EMPRESA_LOCAL").setValue(EmpresaAtual());
    q.fieldByName("ORIGEM").setValue("D");
    q.fieldByName("SITUACAO_APROVACAO").setValue("P");
    q.fieldByName("DATA_EMISSAO").setValue(DataHoraServidor().date());
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberBeforePost(db::Query& q) {
    if (q.fieldByName("VALOR").asFloat() <= 0) {
        ui::showMessage("Informe o valor do título!", ui::MessageKind::Warning);
        throw ui::Abort();
    }
    if (q.fieldByName("DATA_VENCIMENTO").isNull()) {
        ui::showMessage("Informe a data de vencimento do título!", ui::MessageKind::Warning);
        throw ui::Abort();
    }
    if (q.fieldByName("DATA_VENCIMENTO_ORIGINAL").isNull())
        q.fieldByName("DATA_VENCIMENTO_ORIGINAL").setValue(q.fieldByName("DATA_VENCIMENTO").value());
    const QVariant especie = BuscaValor("KORVA_FIN.ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE", "",
                                        q.fieldByName("CODIGO_ESPECIE").value());
    if (!especie.isNull()) q.fieldByName("SEQUENCIAL_ESPECIE_TITULO").setValue(especie);
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterPost(db::Query& q) {
    const QVariant titulo = q.fieldByName("SEQUENCIAL_TITULO_RECEBER").value();
    if (NotaAvulsaAberta() && avulsa) {
        const int ligados = conexao()
                                .scalar("SELECT COUNT(*) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                                        {{"T", titulo}})
                                .toInt();
        if (ligados > 0)
            conexao().execute("UPDATE KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_NOTA_SAIDA = :N\n"
                              " WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                              {{"N", vSeqNotaSaida}, {"T", titulo}});
        else
            conexao().execute("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO, SEQUENCIAL_TITULO_RECEBER,\n"
                              " SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA)\n"
                              "VALUES (KORVA_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, :T, NULL, :N)",
                              {{"T", titulo}, {"N", vSeqNotaSaida}});
    }
}

TF_Titulo_Receber_Novo_Detalhe::TF_Titulo_Receber_Novo_Detalhe(TF_Titulo_Receber_Novo* browse)
    : TF_DetailGrid2(browse, "F_Titulo_Receber_Novo_Detalhe") {
    setCaption("Título a Receber");
    db::DataSource* ds = browse->DS_Titulo_Receber;
    auto campo = [&](QBoxLayout* linha, const QString& nome, const QString& rotulo, const QString& coluna) {
        auto* e = ui::labelled(linha, rotulo, new ui::DBEdit(this, nome));
        e->bind(ds, coluna);
        return e;
    };
    auto* l1 = ui::addRow(Corpo);
    DBEditNumero = campo(l1, "DBEditNumero", "Título", "NUMERO_TITULO");
    DBEditEspecie = campo(l1, "DBEditEspecie", "Espécie", "CODIGO_ESPECIE");
    auto* l2 = ui::addRow(Corpo);
    DBEditValor = campo(l2, "DBEditValor", "Valor", "VALOR");
    DBEditVencimento = campo(l2, "DBEditVencimento", "Vencimento", "DATA_VENCIMENTO");
    MovrenDBRadioGroup1 = new ui::DBRadioGroup(this, "MovrenDBRadioGroup1", "Origem");
    MovrenDBRadioGroup1->setItems({"Digitado", "Faturamento"});
    MovrenDBRadioGroup1->setValues({"D", "F"});
    MovrenDBRadioGroup1->bind(ds, "ORIGEM");
    Corpo->addWidget(MovrenDBRadioGroup1);
    FirstTabField = DBEditValor;
    finishCreate();
}
