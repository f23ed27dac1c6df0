// The item editor's IBS/CBS sheet: the situation, classification and rates the calculation answers, and the
// base and values a user may take over by ticking their release boxes.
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "notes/standalone/nota_avulsa_detalhe.h"
#include "notes/standalone/nota_avulsa_detalhe_item.h"
#include "notes/standalone/pesquisas_item.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/layout.h"

namespace {

// A released value is pale yellow with black text, a guarded one button-face with grey text.
void pintaLiberado(ui::DBEdit* edit, bool liberado) {
    edit->setReadOnly(!liberado);
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, liberado ? QColor(0xFF, 0xFF, 0xAE) : edit->palette().color(QPalette::Button));
    p.setColor(QPalette::Text, liberado ? QColor(Qt::black) : QColor(0x80, 0x80, 0x80));
    edit->setPalette(p);
}

}  // namespace

void TF_Nota_Avulsa_Detalhe_Item::criaAbaIBSCBS() {
    db::DataSource* ds = nota_->DS_Item_Servico;
    auto* aba = new QVBoxLayout(tsIBSCBS);
    auto campo = [&](QBoxLayout* l, const QString& coluna, const QString& rotulo) {
        auto* e = ui::labelled(l, rotulo, new ui::DBEdit(this, "DBEdit_" + coluna));
        e->bind(ds, coluna);
        return e;
    };
    auto* cabecalho = ui::addRow(aba);
    for (const auto& [c, r] : std::initializer_list<std::pair<const char*, const char*>>{
             {"CST_IBS_CBS", "CST"}, {"ST_IBSCBS_DESCRICAO", "Descrição"}, {"CCLASS_TRIB", "Classificação"},
             {"NOME_CCLASS_TRIB", "Nome"}})
        campo(cabecalho, c, r)->setReadOnly(true);
    auto liberavel = [&](QBoxLayout* l, const QString& coluna, const QString& rotulo) {
        auto* caixa = new ui::DBCheckBox(this, "chk_LIBERADO_" + coluna);
        caixa->bind(ds, "LIBERADO_" + coluna);
        caixa->valueChecked = "1";
        caixa->valueUnchecked = "0";
        l->addWidget(caixa);
        ui::DBEdit* e = campo(l, coluna, rotulo);
        e->setReadOnly(true);
        caixa->onClick = [this, e, caixa](QObject* origem) { LiberaCampoImposto(e, caixa, origem); };
        liberacoesIBSCBS << LiberacaoIBSCBS{e, caixa};
        return e;
    };
    auto* base = ui::addRow(aba);
    ui::DBEdit* eBase = liberavel(base, "BASE_CALCULO_IBS_CBS", "Base Cálculo");
    struct Esfera {
        const char *sufixo, *titulo, *diferimento, *valor;
    } esferas[] = {{"IBS_UF", "IBS UF", "VALOR_DIFERIMENTO_IBS_UF", "VALOR_IBS_UF"},
                   {"IBS_MUN", "IBS Município", "VALOR_DIFERIMENTO_IBS_MUN", "VALOR_IBS_MUN"},
                   {"CBS", "CBS", "VALOR_DIFERIMENTO_CBS", "VALOR_CBS"}};
    QHash<QString, ui::DBEdit*> valores;
    for (const Esfera& e : esferas) {
        auto* l = ui::addRow(aba);
        for (const char* p : {"ALIQUOTA_", "ALIQUOTA_REDUCAO_", "PERC_DIFERIMENTO_", "ALIQUOTA_EFETIVA_"})
            campo(l, QString(p) + e.sufixo, QString(e.titulo) + " " + QString(p).toLower().chopped(1))->setReadOnly(true);
        liberavel(l, e.diferimento, "Diferimento");
        valores[e.valor] = liberavel(l, e.valor, "Valor " + QString(e.titulo));
    }
    // The base and the three tax values recompute when the value typed differs from the one on entry.
    struct Par {
        ui::DBEdit* edit;
        double *antigo, *novo;
        const char* campo;
    } pares[] = {{eBase, &base_calculo_ibs_cbs_old, &base_calculo_ibs_cbs_New, "BASE_CALCULO_IBS_CBS"},
                 {valores["VALOR_IBS_UF"], &valor_ibs_uf_old, &valor_ibs_uf_new, "VALOR_IBS_UF"},
                 {valores["VALOR_IBS_MUN"], &valor_ibs_mun_old, &valor_ibs_mun_new, "VALOR_IBS_MUN"},
                 {valores["VALOR_CBS"], &valor_cbs_old, &valor_cbs_new, "VALOR_CBS"}};
    for (const Par& p : pares) {
        const char* c = p.campo;
        double *antigo = p.antigo, *novo = p.novo;
        p.edit->onEnter = [this, c, antigo](QObject*) { *antigo = f(c); };
        p.edit->onExit = [this, c, antigo, novo](QObject*) {
            *novo = f(c);
            if (*novo != *antigo) AtualizaIBSCBS();
        };
    }
}

void TF_Nota_Avulsa_Detalhe_Item::LiberaCampoImposto(ui::DBEdit* edit, ui::DBCheckBox* caixa, QObject* origem) {
    if (!editando(ItemRow)) return;
    const bool liberado = caixa->isChecked();
    // The click reaches here before the box writes its field: the computation must see the box as ticked.
    if (db::Field* campo = caixa->link().field()) campo->setValue(liberado ? 1 : 0);
    pintaLiberado(edit, liberado);
    if (liberado && edit->isEnabled() && !edit->isHidden()) edit->setFocus();
    if (origem == caixa) AtualizaIBSCBS();
}

void TF_Nota_Avulsa_Detalhe_Item::AjustaCamposIBSCBS() {
    for (const LiberacaoIBSCBS& l : liberacoesIBSCBS)
        pintaLiberado(l.edit, l.caixa->link().field() && l.caixa->link().field()->asInteger() == 1);
}
