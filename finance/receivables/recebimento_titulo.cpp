#include "finance/receivables/recebimento_titulo.h"

#include "framework/korva.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

TF_Recebimento_Titulo* F_Recebimento_Titulo = nullptr;

TF_Recebimento_Titulo::TF_Recebimento_Titulo(QWidget* owner) : TF_Single_Form(owner, "F_Recebimento_Titulo") {
    setCaption(QString::fromUtf8("Liquidação de Títulos"));
    F_Recebimento_Titulo = this;
    Q_Empresa = new db::Query();
    Q_Empresa->setSql(
        "SELECT 0 AS CODIGO_EMPRESA, '<Todas>' AS RAZAO_SOCIAL FROM DUAL\n"
        "UNION ALL\n"
        "SELECT E.CODIGO_EMPRESA, '(' || TO_CHAR(E.CODIGO_EMPRESA, 'fm00') || ') ' || E.RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA E\n"
        " WHERE EXISTS (SELECT 1 FROM KORVA.PERMISSAO_EMPRESA P WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA\n"
        "               AND P.USUARIO = USER AND P.PERMISSAO = 1)\n"
        "ORDER BY 2");
    DS_Empresa = new db::DataSource(Q_Empresa);
    Q_Local = new db::Query();
    DS_Local = new db::DataSource(Q_Local);
    QHBoxLayout* l = ui::addRow(corpo);
    DBLookupComboBox1 = ui::labelled(l, "Empresa", new ui::DBLookupComboBox(this, "DBLookupComboBox1"), 1);
    DBLookupComboBox1->setListSource(DS_Empresa, "CODIGO_EMPRESA", "RAZAO_SOCIAL");
    DBLookupComboBox3 = ui::labelled(l, "Local", new ui::DBLookupComboBox(this, "DBLookupComboBox3"), 1);
    DBLookupComboBox3->setListSource(DS_Local, "CODIGO_EMPRESA", "RAZAO_SOCIAL");
    DataBase = ui::labelled(l, "Data Base", new ui::DateEdit(this, "DataBase"));
    l = ui::addRow(corpo);
    ComboBox1 = ui::labelled(l, "Pesquisa", new ui::ComboBox(this, "ComboBox1"));
    ComboBox1->setItems({"Todos", QString::fromUtf8("Mês"), "Cliente"});
    Edit_Mes = ui::labelled(l, QString::fromUtf8("Mês"), new ui::Edit(this, "Edit_Mes"));
    Edit2 = ui::labelled(l, "Cliente", new ui::Edit(this, "Edit2"));
    b_cliente = new ui::SpeedButton(this, "b_cliente", "...");
    l->addWidget(b_cliente);
    Label2 = new ui::Label(this, "Label2");
    l->addWidget(Label2, 1);
    B_Pesquisa = new ui::SpeedButton(this, "B_Pesquisa", "&Pesquisar");
    l->addWidget(B_Pesquisa);
    Q_Titulo = new db::Query();
    Q_Titulo->objectName = "Q_Titulo";
    Q_Titulo->setSql("SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.CODIGO_EMPRESA, T.DATA_VENCIMENTO, T.VALOR,\n"
                     "       KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO\n"
                     "  FROM KORVA_FIN.TITULO_RECEBER T\n"
                     " WHERE T.DATA_BAIXA IS NULL AND T.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
                     "   AND (:EMPRESA = 0 OR T.CODIGO_EMPRESA = :EMPRESA)\n"
                     " ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_RECEBER");
    DS_Titulo = new db::DataSource(Q_Titulo);
    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    DBGrid1->setDataSource(DS_Titulo);
    DBGrid1->setMultiSelect(true);
    corpo->addWidget(DBGrid1, 1);
    B_Liquidar = new ui::SpeedButton(this, "B_Liquidar", "&Liquidar");
    corpo->addWidget(B_Liquidar);
    ComboBox1->onChange = [this](QObject*) { ComboBox1Change(); };
    B_Pesquisa->onClick = [this](QObject*) { B_PesquisaClick(); };
    B_Liquidar->onClick = [this](QObject*) { B_LiquidarClick(); };
    Q_Empresa->open();
    finishCreate();
}

TF_Recebimento_Titulo::~TF_Recebimento_Titulo() {
    runDestroy();
    if (F_Recebimento_Titulo == this) F_Recebimento_Titulo = nullptr;
    delete DS_Titulo;
    delete Q_Titulo;
    delete DS_Local;
    delete Q_Local;
    delete DS_Empresa;
    delete Q_Empresa;
}

void TF_Recebimento_Titulo::FormShow() {
    TF_Single_Form::FormShow();
    B_PesquisaClick();
}

void TF_Recebimento_Titulo::ComboBox1Change() {
    const bool cliente = ComboBox1->itemIndex() == 2;
    Edit2->setEnabled(cliente);
    b_cliente->setEnabled(cliente);
    Edit_Mes->setEnabled(ComboBox1->itemIndex() == 1);
}

void TF_Recebimento_Titulo::B_PesquisaClick() {
    Q_Titulo->close();
    Q_Titulo->paramByName("CODIGO_CLIENTE").setValue(Edit2->text().trimmed().toLongLong());
    Q_Titulo->paramByName("EMPRESA").setValue(DBLookupComboBox1->keyValue().isNull() ? QVariant(0) : DBLookupComboBox1->keyValue());
    Q_Titulo->open();
}

void TF_Recebimento_Titulo::B_LiquidarClick() {
    if (!Q_Titulo->active() || Q_Titulo->isEmpty()) return;
    QList<QVariant> titulos;
    for (const db::Bookmark& b : DBGrid1->selectedRows()) {
        if (!Q_Titulo->bookmarkValid(b)) continue;
        Q_Titulo->gotoBookmark(b);
        titulos << Q_Titulo->fieldByName("SEQUENCIAL_TITULO_RECEBER").value();
    }
    if (titulos.isEmpty())
        for (Q_Titulo->first(); !Q_Titulo->eof(); Q_Titulo->next()) titulos << Q_Titulo->fieldByName("SEQUENCIAL_TITULO_RECEBER").value();
    db::Database* base = db::defaultDatabase();
    db::Connection& c = base->connection();
    const QDateTime data(DataBase->isEmpty() ? QDate::currentDate() : DataBase->date(), QTime(0, 0));
    const bool propria = !base->inTransaction();
    if (propria) base->startTransaction();
    try {
        for (const QVariant& t : titulos) {
            const QVariant aberto = c.scalar("SELECT KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(:T) FROM DUAL", {{"T", t}});
            c.execute("INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO, SEQUENCIAL_TITULO_RECEBER, DATA, USUARIO,\n"
                      "  DATA_CRIACAO, VALOR_BRUTO, VALOR_LIQUIDO)\n"
                      " VALUES ((SELECT NVL(MAX(SEQUENCIAL_RECEBIMENTO), 0) + 1 FROM KORVA_FIN.RECEBIMENTO_TITULO), :T, :D, USER,\n"
                      "  SYSDATE, :V, :V)",
                      {{"T", t}, {"D", data}, {"V", aberto}});
            c.execute("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = :D, VALOR_PAGO = NVL(VALOR_PAGO, 0) + NVL(:V, 0)\n"
                      " WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                      {{"T", t}, {"D", data}, {"V", aberto}});
        }
        if (propria) base->commit();
    } catch (...) {
        if (propria && base->inTransaction()) base->rollback();
        throw;
    }
    ui::showMessage(QString::fromUtf8("Títulos liquidados!"), ui::MessageKind::Information);
    B_PesquisaClick();
}
