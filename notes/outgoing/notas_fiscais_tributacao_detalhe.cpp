#include "notes/outgoing/notas_fiscais_tributacao_detalhe.h"

#include <QVBoxLayout>

#include "framework/korva.h"
#include "notes/incoming/entrada_dialogos.h"
#include "notes/incoming/notas_entrada_item_base.h"
#include "notes/outgoing/campos_item_saida.h"
#include "notes/outgoing/painel_tributos_item.h"
#include "notes/standalone/pesquisas_item.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/keys.h"
#include "platform/ui/layout.h"

namespace {

// Positions of the kinds of amount in the radio group and their codes.
constexpr int kTributado = 0, kIsentas = 1, kOutras = 2, kSubstituicao = 3;

}  // namespace

TF_NotasFiscaisTributacaoDetalhe::TF_NotasFiscaisTributacaoDetalhe(QWidget* owner, db::DataSource* linhas,
                                                                   IDetalheItensSaida& detalhe)
    : TF_DetailGrid5(owner, "F_NotasFiscaisTributacaoDetalhe"), linhas_(linhas), detalhe_(detalhe) {
    setCaption(QString::fromUtf8("Detalhe Tributação de Impostos"));
    B_Novo->setVisible(false);
    auto campo = [this](QBoxLayout* l, const char* nome, const QString& rotulo, const char* coluna) {
        return campoItem(l, this, linhas_, nome, rotulo, coluna);
    };
    auto texto = [this](QBoxLayout* l, const char* nome, const char* coluna) {
        return textoItem(l, this, linhas_, nome, coluna);
    };
    QHBoxLayout* l = ui::addRow(Corpo);
    DBEditNatureza =
        campo(l, "DBEditNatureza", QString::fromUtf8("Natureza Operação"), "CODIGO_NATUREZA_OPERACAO");
    b_natureza = new ui::SpeedButton(this, "b_natureza", "...");
    l->addWidget(b_natureza);
    DBTextNatureza = texto(l, "DBTextNatureza", "NOME");
    l = ui::addRow(Corpo);
    DBEditImposto = campo(l, "DBEditImposto", "Imposto", "CODIGO_TIPO_IMPOSTO");
    b_imposto = new ui::SpeedButton(this, "b_imposto", "...");
    l->addWidget(b_imposto);
    DBTextImposto = texto(l, "DBTextImposto", "DESCRICAO_TIPO_IMPOSTO");
    MovrenDBRadioGroup2 = new ui::DBRadioGroup(this, "MovrenDBRadioGroup2", "Tipo");
    MovrenDBRadioGroup2->setItems(
        {"Tributado", "Isentas", "Outras", QString::fromUtf8("Substituição Tributária")});
    MovrenDBRadioGroup2->setValues({"1", "2", "3", "5"});
    MovrenDBRadioGroup2->bind(linhas_, "CODIGO_TIPO_TRIBUTACAO");
    Corpo->addWidget(MovrenDBRadioGroup2);
    l = ui::addRow(Corpo);
    LabelBase = new ui::Label(this, "LabelBase", QString::fromUtf8("Base Cálculo"));
    l->addWidget(LabelBase);
    DBEditBase = new ui::DBEdit(this, "DBEditBase");
    DBEditBase->bind(linhas_, "BASE_CALCULO");
    l->addWidget(DBEditBase, 1);
    DBEditAliquota = campo(l, "DBEditAliquota", QString::fromUtf8("Alíquota"), "ALIQUOTA");
    DBEditValor = campo(l, "DBEditValor", "Valor", "IMPOSTO_DEBITADO");
    l = ui::addRow(Corpo);
    DBEditAliquotaCorresp =
        campo(l, "DBEditAliquotaCorresp", "Alíquota Correspondente", "ALIQUOTA_ICMS_CORRESP");
    DBEditAliquotaCorresp->setEnabled(false);
    l = ui::addRow(Corpo);
    DBEditObservacoes = campo(l, "DBEditObservacoes", QString::fromUtf8("Observações"), "OBSERVACOES");

    MovrenDBRadioGroup2->onClick = [this](QObject*) { MovrenDBRadioGroup2Click(); };
    DBEditAliquota->onChange = [this](QObject*) { calcularImpostoDebitado(); };
    b_natureza->onClick = [this](QObject*) { b_naturezaClick(); };
    DBEditNatureza->onExit = [this](QObject*) { DBEditNaturezaExit(); };
    teclaF3(DBEditNatureza, b_natureza);
    b_imposto->onClick = [this](QObject*) { b_impostoClick(); };
    DBEditImposto->onExit = [this](QObject*) { DBEditImpostoExit(); };
    DBEditImposto->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == ui::VK_F3 && b_imposto->isEnabled()) b_impostoClick();
    };
    FirstTabField = DBEditNatureza;
    finishCreate();
}

db::Query& TF_NotasFiscaisTributacaoDetalhe::linha() const { return *linhas_->dataSet(); }

void TF_NotasFiscaisTributacaoDetalhe::FormShow() {
    FirstTabField = DBEditNatureza;
    TF_DetailGrid5::FormShow();
    HabilitaDesabilita();
}

void TF_NotasFiscaisTributacaoDetalhe::HabilitaDesabilita() {
    const int tipo = MovrenDBRadioGroup2->itemIndex();
    switch (tipo) {
        case kTributado:
            LabelBase->setText(QString::fromUtf8("Base Cálculo"));
            DBEditAliquota->setEnabled(true);
            DBEditValor->setEnabled(true);
            break;
        case kIsentas:
        case kOutras:
            LabelBase->setText(tipo == kIsentas ? "Valor Isentas" : "Valor Outras");
            DBEditAliquota->setEnabled(false);
            DBEditValor->setEnabled(false);
            break;
        case kSubstituicao:
            LabelBase->setText(QString::fromUtf8("Base Cálculo"));
            DBEditValor->setEnabled(true);
            DBEditAliquota->setEnabled(false);
            break;
        default:
            break;
    }
    db::Field& imposto = linha().fieldByName("CODIGO_TIPO_IMPOSTO");
    const double codigo = imposto.asFloat();
    if (!imposto.isNull() && (codigo == 1 || codigo == 2))
        DBEditAliquotaCorresp->setEnabled(tipo == kIsentas || tipo == kOutras);
    const bool outroImposto = !imposto.isNull() && codigo != 1;
    if (outroImposto && tipo == kSubstituicao) {
        const db::DataSetState e = linha().state();
        if (e == db::DataSetState::Browse) linha().edit();
        linha().fieldByName("CODIGO_TIPO_TRIBUTACAO").setValue(1);
        HabilitaDesabilita();
    }
    MovrenDBRadioGroup2->setItemEnabled(kSubstituicao, !outroImposto);
}

void TF_NotasFiscaisTributacaoDetalhe::MovrenDBRadioGroup2Click() {
    const int tipo = MovrenDBRadioGroup2->itemIndex();
    const QString imposto = DBEditImposto->text().trimmed();
    const bool corresp = (imposto == "1" || imposto == "2") && (tipo == kIsentas || tipo == kOutras);
    DBEditAliquotaCorresp->setEnabled(corresp);
    if (!corresp) linha().fieldByName("ALIQUOTA_ICMS_CORRESP").clear();
    switch (tipo) {
        case kTributado:
            LabelBase->setText(QString::fromUtf8("Base Cálculo"));
            DBEditValor->setEnabled(true);
            DBEditAliquota->setEnabled(true);
            break;
        case kIsentas:
            LabelBase->setText("Valor Isentas");
            linha().fieldByName("IMPOSTO_DEBITADO").setValue(0);
            linha().fieldByName("ALIQUOTA").setValue(0);
            DBEditValor->setEnabled(false);
            DBEditAliquota->setEnabled(false);
            break;
        case kOutras:
            LabelBase->setText("Valor Outras");
            linha().fieldByName("IMPOSTO_DEBITADO").setValue(0);
            linha().fieldByName("ALIQUOTA").setValue(0);
            DBEditValor->setEnabled(false);
            break;
        case kSubstituicao:
            LabelBase->setText(QString::fromUtf8("Base Cálculo"));
            DBEditAliquota->setEnabled(false);
            DBEditValor->setEnabled(true);
            break;
        default:
            break;
    }
}

void TF_NotasFiscaisTributacaoDetalhe::calcularImpostoDebitado() {
    if (linha().state() != db::DataSetState::Edit) return;
    DBEditAliquota->updateRecord();
    const bool tributado = linha().fieldByName("CODIGO_TIPO_TRIBUTACAO").asFloat() == 1;
    linha()
        .fieldByName("IMPOSTO_DEBITADO")
        .setValue(tributado ? linha().fieldByName("ALIQUOTA").asFloat() / 100 *
                                  linha().fieldByName("BASE_CALCULO").asFloat()
                            : 0.0);
}

void TF_NotasFiscaisTributacaoDetalhe::b_naturezaClick() {
    if (DBEditNatureza->isEnabled() && DBEditNatureza->isVisible()) DBEditNatureza->setFocus();
    // A tax line always takes the kind of nature the states of the note's company and customer call for.
    db::Query& nota = detalhe_.notaSaida();
    const QString ufCliente = nota.fieldByName("ESTADO_CLIENTE").asString();
    const bool mesmo = nota.fieldByName("UF_EMPRESA").asString() == ufCliente;
    const QVariant v = pesquisaEntrada(
        QString::fromUtf8("SELECT /*6754*/ NOME AS \"%1\", CODIGO_NATUREZA_OPERACAO AS \"Código\"\n"
                          "  FROM KORVA_MAT.NATUREZA_OPERACAO WHERE OPERACAO = 'S' AND TIPO_NATUREZA = '%2'\n"
                          " ORDER BY NOME")
            .arg(mesmo ? "Nome" : QString::fromUtf8("Descrição"), mesmo ? "DE" : ufCliente == "EX" ? "EI" : "FE"),
        2, 1, 1);
    if (v.isNull()) return;
    linha().fieldByName("CODIGO_NATUREZA_OPERACAO").setValue(v);
    DBEditNaturezaExit();
}

void TF_NotasFiscaisTributacaoDetalhe::DBEditNaturezaExit() {
    const QVariant codigo = linha().fieldByName("CODIGO_NATUREZA_OPERACAO").value();
    if (codigo.isNull()) return;
    linha().fieldByName("NOME").setValue(
        BuscaValor("korva_mat.natureza_operacao", "nome", "codigo_natureza_operacao", "", codigo));
}

QString condicaoImpostoSaidaDoPais() {
    return "T.SAIDA = 1 AND EXISTS (SELECT 1 FROM KORVA_FIS.PAIS_TIPO_IMPOSTO P\n"
           "  JOIN KORVA_FIS.PAIS PA ON PA.CODIGO_PAIS = P.CODIGO_PAIS\n"
           "  JOIN KORVA_FIS.EMPRESA E ON E.ID_PAIS = PA.ID_PAIS\n"
           "  WHERE P.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO AND E.CODIGO_EMPRESA = :EMPRESA)";
}

void TF_NotasFiscaisTributacaoDetalhe::b_impostoClick() {
    if (DBEditImposto->isEnabled() && DBEditImposto->isVisible()) DBEditImposto->setFocus();
    const QVariant v = PesquisaGlobal5Parametros(
        this,
        QString::fromUtf8("SELECT T.CODIGO_TIPO_IMPOSTO AS \"Código\", T.DESCRICAO AS \"Nome\" FROM "
                          "KORVA_FIS.TIPO_IMPOSTO T\n WHERE ") +
            condicaoImpostoSaidaDoPais(),
        1, false, {{"EMPRESA", detalhe_.notaSaida().fieldByName("CODIGO_EMPRESA").value()}});
    if (v.isNull()) return;
    linha().fieldByName("CODIGO_TIPO_IMPOSTO").setValue(v.toDouble());
    DBEditImpostoExit();
}

void TF_NotasFiscaisTributacaoDetalhe::DBEditImpostoExit() {
    linha()
        .fieldByName("DESCRICAO_TIPO_IMPOSTO")
        .setValue(BuscaValor("KORVA_FIS.Tipo_Imposto", "Descricao", "CODIGO_TIPO_IMPOSTO", "",
                             linha().fieldByName("CODIGO_TIPO_IMPOSTO").value()));
    HabilitaDesabilita();
}

void TF_NotasFiscaisTributacaoDetalhe::B_GravaClick() {
    ExecutaOnExit();
    if (linha().updatesPending() || RegistroAlterado(&linha())) detalhe_.alterouTributacao();
    TF_DetailGrid5::B_GravaClick();
}
