/*
 * Lists, in a read-only grid, the payables tied to one incoming note. The caller puts the note's
 * key in pb_Sequencial_Nota_Entrada before the form is shown. FormShow then reopens the query,
 * whose beforeOpen hook copies the key into the parameter, and the rows reach the grid through
 * ds_.
 */
#include "finance/payables/titulo_pagar_vencimentos_notas_entrada.h"

#include <QVBoxLayout>

#include "finance/payables/rotinas_pagar.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/grids.h"

TF_Titulo_Pagar_Vencimentos_Notas_Entrada::TF_Titulo_Pagar_Vencimentos_Notas_Entrada(QWidget* owner)
    : TF_Single_Form5(owner, "F_Titulo_Pagar_Vencimentos_Notas_Entrada") {
    setCaption("Vencimentos da Nota de Entrada");
    // Both halves of the UNION ALL below share this list, which keeps their columns equal in
    // number, order and type. The open amount is worked out as of today.
    const QString colunas =
        "DECODE(T.ORIGEM, 'M', 'Notas de Entradas', 'T', 'Contratos', 'A', 'Adiantamentos', 'D', 'Outras Despesas', 'P', 'Previsões',\n"
        " 'C', 'Acadêmico', 'O', 'Conversão', 'L', 'Folha de Pagamento', '') ORIGEM, T.SEQUENCIAL_TITULO_PAGAR, E.CODIGO_ESPECIE,\n"
        " E.DESCRICAO, T.NUMERO_TITULO, T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.VALOR,\n"
        " KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)) VALOR_ABERTO,\n"
        " KORVA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO(T.SEQUENCIAL_TITULO_PAGAR) VALOR_LIQUIDADO";
    // A title with any VENCIMENTOS_NOTA row is left out of the first half and comes in through the
    // second, under the note which that row names. The halves therefore never share a title, and
    // UNION ALL repeats none between them. If title 10 points to note 5 but its only row names
    // note 6, it is listed for note 6 and not for note 5.
    Q_VencimentosNotaEntrada = pagar::novaQuery(
        this, "Q_VencimentosNotaEntrada",
        "SELECT * FROM (SELECT /* PRG #7927 */ " + colunas +
            "\n FROM KORVA_FIN.TITULO_PAGAR T JOIN KORVA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA\n"
            " LEFT JOIN KORVA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
            " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.VENCIMENTOS_NOTA V\n"
            "   WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\n"
            "UNION ALL SELECT " + colunas +
            "\n FROM KORVA_MAT.VENCIMENTOS_NOTA V JOIN KORVA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR\n"
            " LEFT JOIN KORVA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
            " WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA) X ORDER BY DATA_EMISSAO, DATA_VENCIMENTO");
    Q_VencimentosNotaEntrada->beforeOpen = [this](db::Query& q) {
        q.paramByName("SEQUENCIAL_NOTA_ENTRADA").setValue(pb_Sequencial_Nota_Entrada);
    };
    Q_VencimentosNotaEntrada->afterOpen = [](db::Query& q) {
        for (const char* c : {"VALOR", "VALOR_ABERTO", "VALOR_LIQUIDADO"}) q.fieldByName(c).setDisplayFormat(",0.00");
    };
    ds_ = new db::DataSource(Q_VencimentosNotaEntrada);
    DBGrid1 = new ui::DBGrid(this, "DBGrid1");
    DBGrid1->setDataSource(ds_);
    const char* colunasGrade[][2] = {{"ORIGEM", "Origem"},          {"SEQUENCIAL_TITULO_PAGAR", "Chave"}, {"CODIGO_ESPECIE", "Espécie"},
                                     {"NUMERO_TITULO", "Número Título"}, {"DATA_EMISSAO", "Emissão"},       {"DATA_VENCIMENTO", "Vencimento"},
                                     {"VALOR", "Valor"},            {"VALOR_ABERTO", "Aberto"},          {"VALOR_LIQUIDADO", "Liquidado"}};
    // The first string of each pair has to match a column name of the query; the second is only
    // the heading.
    for (const auto& c : colunasGrade) DBGrid1->addColumn(c[0], QString::fromUtf8(c[1]), 90);
    DBGrid1->setReadOnly(true);
    corpo->addWidget(DBGrid1, 1);
    finishCreate();
}

TF_Titulo_Pagar_Vencimentos_Notas_Entrada::~TF_Titulo_Pagar_Vencimentos_Notas_Entrada() {
    runDestroy();
    delete ds_;
}

// Closing first makes a repeated showing run the query again, so a key changed in between takes
// effect.
void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::FormShow() {
    TF_Single_Form5::FormShow();
    Q_VencimentosNotaEntrada->close();
    Q_VencimentosNotaEntrada->open();
}
