/*
 * Shows the recorded changes of one incoming note in a read-only grid that can be sorted by its
 * titles. The caller sets the note key first and then shows the window; showing it reopens the
 * query, and the query picks up the key just before it opens. The same window can therefore serve
 * one note after another.
 */
#include "notes/incoming/historico_alteracao_nf_entrada.h"

#include <QVBoxLayout>

#include "framework/entry_grid2.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/grids.h"

TF_HistoricoAlteracaoNFEntrada::TF_HistoricoAlteracaoNFEntrada(QWidget* owner)
    : TF_Single_Form(owner, "F_HistoricoAlteracaoNFEntrada") {
    setCaption(QString::fromUtf8("Histórico de alterações Efetuadas..."));
    Q_Historico = new db::Query();
    Q_Historico->objectName = "Q_Historico";
    // An inline view, so that a column title can order it by any of its columns.
    Q_Historico->setSql(
        "SELECT * FROM (SELECT DATA, USUARIO, NOME_TABELA, NOME_CAMPO, SUBSTR(VALOR_ANTERIOR, 1, 255) AS VALOR_ANTERIOR,\n"
        "       SUBSTR(VALOR_NOVO, 1, 255) AS VALOR_NOVO FROM KORVA_MAT.HISTORICO_ALTERACAO_NF_ENTRADA\n"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA) X\n"
        "/* Clausula ORDER BY */\n"
        "ORDER BY DATA, NOME_TABELA, NOME_CAMPO");
    // Binding here means the key is supplied whatever opens the query, and a key set while it is
    // already open has no effect until the next opening.
    Q_Historico->beforeOpen = [this](db::Query& q) {
        q.paramByName("SEQUENCIAL_NOTA_ENTRADA").setAsFloat(SequencialNota_);
    };
    DS_Historico = new db::DataSource(Q_Historico);
    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    corpo->addWidget(DBGrid1, 1);
    DBGrid1->setDataSource(DS_Historico);
    // The titles are kept as UTF-8 bytes and converted in the loop below, which keeps the accents.
    // Both old and new values are cut by the statement to 255 characters, so a 300-character text
    // shows only its first 255.
    struct Coluna {
        const char *campo, *titulo;
    } colunas[] = {{"DATA", "Data"},           {"USUARIO", "Usuário"},          {"NOME_TABELA", "Tabela"},
                   {"NOME_CAMPO", "Campo"},    {"VALOR_ANTERIOR", "Valor Anterior"}, {"VALOR_NOVO", "Valor Novo"}};
    for (const Coluna& c : colunas) DBGrid1->addColumn(c.campo, QString::fromUtf8(c.titulo), 120);
    DBGrid1->setReadOnly(true);
    DBGrid1->onTitleClick = [this](ui::DBGrid&, int column) { DBGrid1TitleClick(column); };
    finishCreate();
}

// The grid goes before the data source it reads, and the data source before its query.
TF_HistoricoAlteracaoNFEntrada::~TF_HistoricoAlteracaoNFEntrada() {
    runDestroy();
    delete DBGrid1;
    DBGrid1 = nullptr;
    Q_Historico->close();
    delete DS_Historico;
    delete Q_Historico;
}

void TF_HistoricoAlteracaoNFEntrada::FormShow() {
    TF_Single_Form::FormShow();
    // Closing first forces a fresh read, so changes recorded since the last showing appear.
    Q_Historico->close();
    Q_Historico->open();
}

void TF_HistoricoAlteracaoNFEntrada::DBGrid1TitleClick(int column) { OrdenaColunaGrid(*DBGrid1, column); }
