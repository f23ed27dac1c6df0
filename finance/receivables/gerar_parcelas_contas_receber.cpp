#include "finance/receivables/gerar_parcelas_contas_receber.h"

#include <QVBoxLayout>
#include <optional>

#include "finance/receivables/titulo_receber_novo.h"
#include "finance/receivables/titulo_receber_novo_detalhe.h"
#include "framework/korva.h"
#include "framework/korva_forms.h"
#include "platform/db/database.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

namespace {

// The copy of the source row the installment is, with its own key, number and due date.
const char* kInsereParcela = R"SQL(BEGIN
INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO,
 SEQUENCIAL_COBRANCA, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPENHO, CODIGO_CLIENTE,
 SEQUENCIAL_ESPECIE_TITULO, CODIGO_TIPO_BAIXA, CODIGO_REPRESENTANTE, CODIGO_EMPRESA, SEQUENCIAL_TITULO_ANTERIOR,
 SEQUENCIAL_BORDERO, DATA_EMISSAO, VALOR, MULTA, MORA_DIARIA, DESCONTO, DATA_DESCONTO, DATA_BAIXA, VALOR_RECEBIDO, ORIGEM,
 JUSTIFICATIVA, USUARIO_BAIXA, COMISSAO, TERMO_RESPONSABILIDADE, USUARIO_REABERTURA, DATA_REABERTURA, NUMERO_TITULO_BANCO,
 DATA_COMISSAO, ABATIMENTO, DESPESAS, NUMERO_COBRANCA, NUMERO_RECNO_DATAFLEX, CODIGO_REPRESENTANTE_BAIXA, SEQUENCIAL_AD,
 CODIGO_INDICE, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, BANCO_CORRESPONDENTE, OBSERVACAO, DATA_LUCRO_PERDA,
 CODIGO_INDICE_LUCRO_PERDA, VALOR_LUCRO_PERDA, ID_CONTRATO, ID_ESPECIE_COBRANCA, CODIGO_EMPRESA_LOCAL,
 CODIGO_CLIENTE_EMITENTE, CODIGO_OBJETO_CUSTO)
SELECT :NOVO, :NUMERO, :VENCIMENTO, :VENCIMENTO,
 SEQUENCIAL_COBRANCA, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPENHO, CODIGO_CLIENTE,
 SEQUENCIAL_ESPECIE_TITULO, CODIGO_TIPO_BAIXA, CODIGO_REPRESENTANTE, CODIGO_EMPRESA, SEQUENCIAL_TITULO_ANTERIOR,
 SEQUENCIAL_BORDERO, DATA_EMISSAO, VALOR, MULTA, MORA_DIARIA, DESCONTO, DATA_DESCONTO, DATA_BAIXA, VALOR_RECEBIDO, ORIGEM,
 JUSTIFICATIVA, USUARIO_BAIXA, COMISSAO, TERMO_RESPONSABILIDADE, USUARIO_REABERTURA, DATA_REABERTURA, NUMERO_TITULO_BANCO,
 DATA_COMISSAO, ABATIMENTO, DESPESAS, NUMERO_COBRANCA, NUMERO_RECNO_DATAFLEX, CODIGO_REPRESENTANTE_BAIXA, SEQUENCIAL_AD,
 CODIGO_INDICE, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, BANCO_CORRESPONDENTE, OBSERVACAO, DATA_LUCRO_PERDA,
 CODIGO_INDICE_LUCRO_PERDA, VALOR_LUCRO_PERDA, ID_CONTRATO, ID_ESPECIE_COBRANCA, CODIGO_EMPRESA_LOCAL,
 CODIGO_CLIENTE_EMITENTE, CODIGO_OBJETO_CUSTO
FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :ORIGEM;
COMMIT;
END;)SQL";

// PREFIXO, SUFIXO and PARCELA of a title's number, with the company's installment separator.
const char* kNumeracao = R"SQL(SELECT /*PRG #6085*/
 SUBSTR(T.NUMERO_TITULO, 1, X.INICIO - 2) AS PREFIXO,
 CASE WHEN INSTR(X.FORMATADO, X.SEP, 1, 2) > 0 THEN SUBSTR(T.NUMERO_TITULO, INSTR(X.FORMATADO, X.SEP, 1, 2) + 1) END AS SUFIXO,
 NVL(TRIM(CASE WHEN X.FIM < X.INICIO THEN SUBSTR(X.FORMATADO, X.INICIO)
               ELSE SUBSTR(X.FORMATADO, X.INICIO, X.FIM - X.INICIO + 1) END), '1') AS PARCELA
FROM KORVA_FIN.TITULO_RECEBER T,
 (SELECT F.FORMATADO, F.SEP, INSTR(F.FORMATADO, F.SEP) + 1 AS INICIO, INSTR(F.FORMATADO, F.SEP, 1, 2) - 1 AS FIM
    FROM (SELECT REPLACE(REPLACE(T2.NUMERO_TITULO, '/', '-'), '-', NVL(P.SEPARADOR_SUFIXO_PARCELA, '-')) AS FORMATADO,
                 NVL(P.SEPARADOR_SUFIXO_PARCELA, '-') AS SEP
            FROM KORVA_FIN.TITULO_RECEBER T2
            LEFT JOIN KORVA_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = T2.CODIGO_EMPRESA
           WHERE T2.SEQUENCIAL_TITULO_RECEBER = :sequencial) F) X
WHERE T.SEQUENCIAL_TITULO_RECEBER = :sequencial)SQL";

}  // namespace

TF_GerarParcelasContasReceber::TF_GerarParcelasContasReceber(TF_Titulo_Receber_Novo_Detalhe* editor)
    : TF_Single_Form(editor, "F_GerarParcelasContasReceber"), editor_(editor) {
    setCaption("Gerar Parcelas Contas Receber");
    auto* l1 = ui::addRow(corpo);
    Edit1 = ui::labelled(l1, "Parcelas", new ui::Edit(this, "Edit1"));
    Edit2 = ui::labelled(l1, "Prazo", new ui::Edit(this, "Edit2"));
    Edit2->setText("30");
    MovrenRadioGroup1 = new ui::RadioGroup(this, "MovrenRadioGroup1");
    MovrenRadioGroup1->setItems({"Fixo", "Projeção Dias"});
    MovrenRadioGroup1->setItemIndex(1);
    corpo->addWidget(MovrenRadioGroup1);
    auto* l2 = ui::addRow(corpo);
    Label3 = new ui::Label(this, "Label3", "--");
    Label4 = new ui::Label(this, "Label4", "Valor Parcela");
    Label7 = new ui::Label(this, "Label7", "--");
    Label5 = new ui::Label(this, "Label5", "Valor Total Parcela");
    Label8 = new ui::Label(this, "Label8", "--");
    for (QWidget* w : {(QWidget*)Label3, (QWidget*)Label4, (QWidget*)Label7, (QWidget*)Label5, (QWidget*)Label8}) l2->addWidget(w);
    B_OK = new ui::SpeedButton(this, "B_OK", "&OK", "Grava e fecha a tela");
    corpo->addWidget(B_OK);
    MovrenRadioGroup1->onClick = [this](QObject*) { MovrenRadioGroup1Click(); };
    Edit1->onExit = [this](QObject*) { Edit1Exit(); };
    B_OK->onClick = [this](QObject*) { B_OKClick(); };
    onShow = [this](ui::Form&) { FormShow(); };
    finishCreate();
}

void TF_GerarParcelasContasReceber::prepara(const QDate& vencimento, double valor) {
    Label3->setCaption(vencimento.toString("dd/MM/yyyy"));
    Label7->setCaption(db::formatFloat("##,###,##0.00", valor));
    Edit1->setText("1");
    Label5->setVisible(false);
    Label8->setVisible(false);
    MovrenRadioGroup1->setItemIndex(1);
    MovrenRadioGroup1Click();
}

void TF_GerarParcelasContasReceber::FormShow() {
    TF_Single_Form::FormShow();
    v_new_sequencial = 0;
}

void TF_GerarParcelasContasReceber::MovrenRadioGroup1Click() {
    const bool fixo = MovrenRadioGroup1->itemIndex() == 0;
    Label3->setVisible(fixo);
    Edit2->setVisible(!fixo);
}

void TF_GerarParcelasContasReceber::Edit1Exit() {
    if (Edit1->text().trimmed().isEmpty()) {
        ui::showMessage("Digite a quantidade de parcelas !", ui::MessageKind::Error);
        Edit1->setFocus();
        throw ui::Abort();
    }
    Label4->setVisible(true);
}

void TF_GerarParcelasContasReceber::B_OKClick() {
    bool ok = false;
    const int n = Edit1->text().trimmed().toInt(&ok);
    if (!ok) throw std::runtime_error(QString("'%1' is not a valid integer value").arg(Edit1->text()).toStdString());
    if (ui::ask("Confirma a criação das parcelas?", ui::Buttons::YesNo, ui::mrNone, {}, ui::MessageKind::Information) !=
        ui::mrYes)
        return;
    db::Query& titulo = *editor_->lista()->Q_Titulo_Receber;
    // One save: the source title's pending change and every installment with its place in the notes' list
    // are stored together, or, on a refusal or a failure at any point, none of them.
    // The key of the last installment is taken as made only once the save is stored.
    v_new_sequencial = 0;
    double ultima = 0;
    std::optional<db::WholeSave> save;
    save.emplace(*db::defaultDatabase());
    if (titulo.state() == db::DataSetState::Edit || titulo.state() == db::DataSetState::Insert) editor_->Grava();
    db::Connection& c = db::defaultDatabase()->connection();
    QDate vencimento = editor_->MovrenDBDateTimeEdit2->date();
    const int prazo = Edit2->text().trimmed().toInt();
    const QVariant origem = titulo.fieldByName("CHAVE").value();
    const db::ResultSet fonte = c.select(
        "SELECT CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_TITULO, DATA_EMISSAO, CODIGO_CLIENTE FROM KORVA_FIN.TITULO_RECEBER\n"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :S",
        {{"S", origem}});
    if (fonte.rows.isEmpty()) {
        save->commit();
        return;
    }
    const auto& f = fonte.rows.first();
    int parcela = 1;
    QString prefixo;
    for (int i = 1; i <= n; ++i) {
        if (MovrenRadioGroup1->itemIndex() == 1) vencimento = vencimento.addDays(prazo);
        if (i == 1) {
            try {
                const db::ResultSet r = c.select(kNumeracao, {{"sequencial", origem}});
                prefixo = r.rows.isEmpty() ? QString() : r.rows.first()[0].toString();
                bool inteiro = false;
                const int atual = r.rows.isEmpty() ? 0 : r.rows.first()[2].toString().toInt(&inteiro);
                parcela = inteiro ? atual + 1 : 1;
            } catch (const std::exception&) {
                parcela = 1;
            }
        } else {
            ++parcela;
        }
        v_numero_titulo = FormataNumeroTituloReceber(prefixo, {}, {}, f[0].toDouble(), parcela);
        const int duplicados =
            c.scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE numero_titulo = :numero AND codigo_empresa = :empresa\n"
                     " AND sequencial_especie_titulo = :especie AND data_emissao = :data_emissao AND codigo_cliente = :cliente",
                     {{"numero", v_numero_titulo}, {"empresa", f[0]}, {"especie", f[1]}, {"data_emissao", f[2]},
                      {"cliente", f[3]}})
                .toInt();
        if (duplicados > 0) {
            save.reset();
            ui::showMessage("Operação não permitida! Já existe um título a receber com este mesmo número, cliente, data "
                            "emissão, espécie e empresa!",
                            ui::MessageKind::Warning);
            return;
        }
        // A stop anywhere takes the whole split back: the editor then stays on the source title, never on a
        // key no row has.
        ultima = c.scalar("select korva_fin.sq_titulo_receber.nextval sequencial from dual").toDouble();
        c.execute(kInsereParcela, {{"NOVO", ultima},
                                   {"NUMERO", v_numero_titulo},
                                   {"VENCIMENTO", QDateTime(vencimento, QTime(0, 0))},
                                   {"ORIGEM", origem}});
        // The key joins list 33 with its row, in the same save.
        InsereClausulaIn(33, ultima);
    }
    save->commit();
    save.reset();
    v_new_sequencial = ultima;
    ui::showMessage("Parcelas geradas com sucesso !", ui::MessageKind::Warning);
    Edit1->setFocus();
}
