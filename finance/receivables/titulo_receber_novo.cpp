#include "finance/receivables/titulo_receber_novo.h"

#include <QVBoxLayout>

#include "framework/korva.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/layout.h"

TF_Titulo_Receber_Novo_Detalhe* F_Titulo_Receber_Novo_Detalhe = nullptr;

OrigemNotaTitulo& NotaFaturadaDoTitulo() {
    static OrigemNotaTitulo o;
    return o;
}

OrigemNotaTitulo& NotaAvulsaDoTitulo() {
    static OrigemNotaTitulo o;
    return o;
}

TF_Titulo_Receber_Novo_Detalhe::TF_Titulo_Receber_Novo_Detalhe(QWidget* owner)
    : TF_DetailGrid2(owner, "F_Titulo_Receber_Novo_Detalhe") {
    F_Titulo_Receber_Novo_Detalhe = this;
    setCaption("Título a Receber");
    auto* linha = ui::addRow(Corpo);
    EdtNumero = ui::labelled(linha, "Número", new ui::DBEdit(this, "EdtNumero"));
    EdtCliente = ui::labelled(linha, "Cliente", new ui::DBEdit(this, "EdtCliente"));
    EdtVencimento = ui::labelled(linha, "Vencimento", new ui::DBEdit(this, "EdtVencimento"));
    EdtValor = ui::labelled(linha, "Valor", new ui::DBEdit(this, "EdtValor"));
    MovrenDBRadioGroup1 = new ui::DBRadioGroup(this, "MovrenDBRadioGroup1", "Origem");
    MovrenDBRadioGroup1->setItems({"Digitado", "Faturamento", "Nota Avulsa"});
    MovrenDBRadioGroup1->setValues({"D", "F", "M"});
    Corpo->addWidget(MovrenDBRadioGroup1);
    FirstTabField = EdtNumero;
    finishCreate();
}

TF_Titulo_Receber_Novo_Detalhe::~TF_Titulo_Receber_Novo_Detalhe() {
    runDestroy();
    if (F_Titulo_Receber_Novo_Detalhe == this) F_Titulo_Receber_Novo_Detalhe = nullptr;
    delete ds_;
}

void TF_Titulo_Receber_Novo_Detalhe::FormShow() {
    if (MainTable && !ds_) {
        ds_ = new db::DataSource(MainTable);
        EdtNumero->bind(ds_, "NUMERO_TITULO");
        EdtCliente->bind(ds_, "CODIGO_CLIENTE");
        EdtVencimento->bind(ds_, "DATA_VENCIMENTO");
        EdtValor->bind(ds_, "VALOR");
        MovrenDBRadioGroup1->bind(ds_, "ORIGEM");
    }
    TF_DetailGrid2::FormShow();
}

TF_Titulo_Receber_Novo::TF_Titulo_Receber_Novo(QWidget* owner) : TF_EntryGrid5(owner, "F_Titulo_Receber_Novo") {
    setCaption("Títulos a Receber");
    Q_Empresa = new db::Query();
    Q_Empresa->setSql("SELECT 0 CODIGO_EMPRESA, '<Todas>' RAZAO_SOCIAL FROM DUAL UNION ALL\n"
                      "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA ORDER BY 1");
    Q_Titulo_Receber = MainTable;
    MainTable->setSql(
        "SELECT T.* FROM KORVA_FIN.TITULO_RECEBER T\n"
        " WHERE (T.SEQUENCIAL_TITULO_RECEBER = :chave OR :chave = -1 AND 1 = 0)\n"
        "   AND (:empresa = 0 OR T.CODIGO_EMPRESA = :empresa)\n"
        "   AND ((:aberto = 'S' AND T.DATA_BAIXA IS NULL) OR (:liquidado = 'S' AND T.DATA_BAIXA IS NOT NULL)\n"
        "        OR (:vencido = 'S' AND T.DATA_BAIXA IS NULL AND T.DATA_VENCIMENTO < TRUNC(SYSDATE)))");
    UPD_MainTable->insertSQL.setText(
        "INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL,\n"
        " NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL,\n"
        " VALOR, ID_ESPECIE_COBRANCA, SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, CODIGO_EMPENHO, ORIGEM, SITUACAO_APROVACAO,\n"
        " CODIGO_INDICE, SEQUENCIAL_NOTA_SAIDA)\n"
        "VALUES (:SEQUENCIAL_TITULO_RECEBER, :CODIGO_EMPRESA, :CODIGO_EMPRESA_LOCAL, :NUMERO_TITULO, :CODIGO_CLIENTE,\n"
        " :CODIGO_REPRESENTANTE, :DATA_EMISSAO, :DATA_VENCIMENTO, NVL(:DATA_VENCIMENTO_ORIGINAL, :DATA_VENCIMENTO), :VALOR,\n"
        " :ID_ESPECIE_COBRANCA, :SEQUENCIAL_ESPECIE_TITULO, :CODIGO_ESPECIE, :CODIGO_EMPENHO, :ORIGEM,\n"
        " :SITUACAO_APROVACAO, NVL(:CODIGO_INDICE, 1), :SEQUENCIAL_NOTA_SAIDA)");
    UPD_MainTable->modifySQL.setText(
        "UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO = :NUMERO_TITULO, DATA_VENCIMENTO = :DATA_VENCIMENTO,\n"
        " VALOR = :VALOR, ORIGEM = :ORIGEM WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER");
    MainTable->afterInsert = [this](db::Query&) { Q_Titulo_ReceberAfterInsert(); };
    MainTable->afterPost = [this](db::Query&) { Q_Titulo_ReceberAfterPost(); };
    detalhe_ = new TF_Titulo_Receber_Novo_Detalhe(this);
    detalhe_->MainTable = MainTable;
    finishCreate();
}

TF_Titulo_Receber_Novo::~TF_Titulo_Receber_Novo() {
    runDestroy();
    delete detalhe_;
    delete Q_Empresa;
}

void TF_Titulo_Receber_Novo::Abre(const QVariant& empresa, const QVariant& chave, const QString& aberto,
                                  const QString& liquidado, const QString& vencido) {
    Q_Empresa->close();
    Q_Empresa->open();
    db::Query& q = *MainTable;
    q.close();
    q.paramByName("empresa").setValue(empresa);
    q.paramByName("chave").setValue(chave);
    q.paramByName("aberto").setValue(aberto);
    q.paramByName("liquidado").setValue(liquidado);
    q.paramByName("vencido").setValue(vencido);
    q.open();
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterInsert() {
    db::Query& q = *MainTable;
    q.fieldByName("SEQUENCIAL_TITULO_RECEBER").setValue(ProximoSequencial("KORVA_FIN.SQ_TITULO_RECEBER"));
    q.fieldByName("CODIGO_EMPRESA").setValue(EmpresaAtual());
    q.fieldByName("CODIGO_EMPRESA_LOCAL").setValue(EmpresaAtual());
    q.fieldByName("ORIGEM").setValue("D");
    q.fieldByName("SITUACAO_APROVACAO").setValue("P");
}

// The saved title is linked to its note: the stand-alone note's with `avulsa`, otherwise the invoiced
// note's order and note.
void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterPost() {
    std::optional<NotaDoTitulo> nota;
    if (avulsa && NotaAvulsaDoTitulo()) nota = NotaAvulsaDoTitulo()();
    else if (!avulsa && NotaFaturadaDoTitulo()) nota = NotaFaturadaDoTitulo()();
    if (!nota) return;
    db::Connection& c = MainTable->database()->connection();
    const QVariant titulo = MainTable->fieldByName("SEQUENCIAL_TITULO_RECEBER").value();
    c.execute("DELETE FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T", {{"T", titulo}});
    c.execute("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, "
              "SEQUENCIAL_NOTA_SAIDA) VALUES (:T, :P, :N)",
              {{"T", titulo}, {"P", avulsa ? QVariant() : nota->pedido}, {"N", nota->nota}});
}
