#include "finance/payables/titulo_pagar.h"

#include <QVBoxLayout>

#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/layout.h"

TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe = nullptr;

TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(QWidget* owner)
    : TF_DetailGrid2(owner, "F_Titulo_Pagar_Detalhe") {
    setCaption("Título a Pagar");
    auto* linha = ui::addRow(Corpo);
    DBEditNumero = ui::labelled(linha, "Número", new ui::DBEdit(this, "DBEditNumero"));
    DBEditVencimento = ui::labelled(linha, "Vencimento", new ui::DBEdit(this, "DBEditVencimento"));
    DBEditValor = ui::labelled(linha, "Valor", new ui::DBEdit(this, "DBEditValor"));
    RG_Origem = new ui::DBRadioGroup(this, "RG_Origem", "Origem");
    RG_Origem->setItems({"Notas de Entrada", "Contratos", "Adiantamento", "Outras Despesas", "Previsões",
                         "Acadêmico", "Conversão", "Folha Pagamento"});
    RG_Origem->setValues({"M", "T", "A", "D", "P", "C", "O", "L"});
    Corpo->addWidget(RG_Origem);
    finishCreate();
}

TF_Titulo_Pagar_Detalhe::~TF_Titulo_Pagar_Detalhe() {
    runDestroy();
    delete ds_;
}

void TF_Titulo_Pagar_Detalhe::FormShow() {
    if (MainTable && !ds_) {
        ds_ = new db::DataSource(MainTable);
        db::DataSource* ds = ds_;
        DBEditNumero->bind(ds, "NUMERO_TITULO");
        DBEditVencimento->bind(ds, "DATA_VENCIMENTO");
        DBEditValor->bind(ds, "VALOR");
        RG_Origem->bind(ds, "ORIGEM");
    }
    // A payable of a closed note keeps its main data.
    DBEditValor->setReadOnly(v_nota_entrada_fechado || !AtivaOuDesativa);
    DBEditVencimento->setReadOnly(v_nota_entrada_fechado);
    TF_DetailGrid2::FormShow();
}

TF_Titulo_Pagar::TF_Titulo_Pagar(QWidget* owner) : TF_EntryGrid5(owner, "F_Titulo_Pagar") {
    setCaption("Títulos a Pagar");
    Q_Empresa = new db::Query();
    Q_Empresa->setSql(
        "SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA E WHERE EXISTS (SELECT 1 FROM\n"
        " KORVA.PERMISSAO_EMPRESA PE WHERE PE.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND PE.USUARIO = USER\n"
        " AND PE.PERMISSAO = 1) ORDER BY E.CODIGO_EMPRESA");
    Q_TituloPagar = MainTable;
    // One payable by key (or every one), of the companies the user may see, in the listed situations.
    MainTable->setSql(
        "SELECT T.* FROM KORVA_FIN.TITULO_PAGAR T\n"
        " WHERE (T.SEQUENCIAL_TITULO_PAGAR = :CHAVE OR :CHAVE = 1 AND 1 = 0)\n"
        "   AND (:EMPRESA = 0 OR T.CODIGO_EMPRESA = :EMPRESA)\n"
        "   AND EXISTS (SELECT 1 FROM KORVA.PERMISSAO_EMPRESA PE WHERE PE.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
        "               AND PE.USUARIO = :USUARIO AND PE.PERMISSAO = 1)\n"
        "   AND ((:ABERTO = 'S' AND T.DATA_BAIXA IS NULL) OR (:LIQUIDADO = 'S' AND T.DATA_BAIXA IS NOT NULL)\n"
        "        OR (:VENCIDO = 'S' AND T.DATA_BAIXA IS NULL AND T.DATA_VENCIMENTO < TRUNC(SYSDATE)))");
    MainTable->paramByName("ABERTO").setValue("S");
    MainTable->paramByName("LIQUIDADO").setValue("N");
    MainTable->paramByName("VENCIDO").setValue("N");
    UPD_MainTable->insertSQL.setText(
        "INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA,\n"
        " CODIGO_EMPRESA_LOCAL, CODIGO_FORNECEDOR, RAZAO_SOCIAL_FORNECEDOR, DATA_EMISSAO, DATA_VENCIMENTO,\n"
        " DATA_VENCIMENTO_ORIGINAL, CODIGO_INDICE, ORIGEM, NUMERO_TITULO_BANCO, NUMERO_TITULO, VALOR,\n"
        " CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, COMPRA_GADO_APROVADA)\n"
        "VALUES (:SEQUENCIAL_TITULO_PAGAR, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_EMPRESA, :CODIGO_EMPRESA_LOCAL,\n"
        " :CODIGO_FORNECEDOR, :RAZAO_SOCIAL_FORNECEDOR, :DATA_EMISSAO, :DATA_VENCIMENTO,\n"
        " NVL(:DATA_VENCIMENTO_ORIGINAL, :DATA_VENCIMENTO), :CODIGO_INDICE, :ORIGEM, :NUMERO_TITULO_BANCO,\n"
        " :NUMERO_TITULO, :VALOR, :CODIGO_EMPENHO, :SEQUENCIAL_ESPECIE_TITULO, :COMPRA_GADO_APROVADA)");
    UPD_MainTable->modifySQL.setText(
        "UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_VENCIMENTO = :DATA_VENCIMENTO, VALOR = :VALOR,\n"
        " NUMERO_TITULO = :NUMERO_TITULO, ORIGEM = :ORIGEM WHERE SEQUENCIAL_TITULO_PAGAR = :OLD_SEQUENCIAL_TITULO_PAGAR");
    UPD_MainTable->deleteSQL.setText(
        "DELETE FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :OLD_SEQUENCIAL_TITULO_PAGAR");
    MainTable->afterInsert = [](db::Query& q) {
        q.fieldByName("SEQUENCIAL_TITULO_PAGAR").setValue(
            q.database()->connection().scalar("SELECT KORVA_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL"));
    };
    detalhe_ = new TF_Titulo_Pagar_Detalhe(this);
    F_Titulo_Pagar_Detalhe = detalhe_;
    detalhe_->MainTable = MainTable;
    finishCreate();
}

TF_Titulo_Pagar::~TF_Titulo_Pagar() {
    if (F_Titulo_Pagar_Detalhe == detalhe_) F_Titulo_Pagar_Detalhe = nullptr;
    delete detalhe_;
    delete Q_Empresa;
}

void TF_Titulo_Pagar::B_AlteraClick() {
    if (MainTable->isEmpty()) return;
    detalhe_->AlteraRegistro(*MainTable);
}
