// The services the bank pages share: the split of a slip's bar code or typeable line by the favoured
// party's bank's field map, the field grid that shows and corrects the values, the favoured bank and its
// bar-code type, the lookups, and the lists of the paying bank.
#include <QVBoxLayout>

#include "finance/modalities/detalhe_titulo_modalidade.h"
#include "finance/modalities/modalidade_paginas_boleto.h"
#include "finance/modalities/modalidade_tipos.h"
#include "finance/modalities/titulo_pagar_detalhe_modalidade.h"
#include "framework/korva.h"
#include "framework/pesquisa_global.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"

using namespace modalidade;

namespace {

bool numerico(const db::Field& campo) {
    return campo.dataType() == db::FieldType::Float || campo.dataType() == db::FieldType::Integer;
}

QString formata(double v) {
    // "0.##": no thousands separator, at most two decimals, none when whole.
    QString s = QString::number(v, 'f', 2);
    while (s.contains('.') && (s.endsWith('0') || s.endsWith('.'))) s.chop(1);
    return s;
}

}  // namespace

ui::Edit* TF_Titulo_Pagar_Detalhe_Modalidade::editCodBarPagina(int banco) const {
    const PaginaBoleto* e = boletoDe(banco, leiaute_pagfor);
    return e ? controle<ui::Edit>(e->entrada) : nullptr;
}

ui::RadioGroup* TF_Titulo_Pagar_Detalhe_Modalidade::layoutPagina(int banco) const {
    const PaginaBoleto* e = boletoDe(banco, leiaute_pagfor);
    return e ? controle<ui::RadioGroup>(e->layout) : nullptr;
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetarCodBarraBoleto() {
    ui::Edit* edit = editCodBarPagina(bancoModalidade());
    ui::RadioGroup* layout = layoutPagina(bancoModalidade());
    if (!edit || !layout) return;
    const QString texto = edit->text();
    if (texto.isEmpty() || texto == "!") return;
    struct Refaz {
        TF_Titulo_Pagar_Detalhe_Modalidade* w;
        ~Refaz() {
            ui::guard(w, [this] { w->AtualizaGridCampos(); });
        }
    } refaz{this};
    db::Query mapa;
    mapa.setSql(
        "SELECT /*PRG #6018 */ C.*, (SELECT MAX(X.POSICAO + X.TAMANHO - 1) FROM KORVA_FIN.V_CONFIG_BOLETO X\n"
        "        WHERE X.ID_TIPO_CODBAR = C.ID_TIPO_CODBAR AND X.TIPO = C.TIPO) POSICAO_MAXIMA\n"
        "  FROM KORVA_FIN.V_CONFIG_BOLETO C WHERE C.ID_TIPO_CODBAR = :ID_TIPO_CODBAR AND C.TIPO = :TIPO\n"
        " ORDER BY C.ORDEM");
    mapa.paramByName("ID_TIPO_CODBAR")
        .setValue(f("ID_TIPO_CODBAR").isNull() ? 0.0 : f("ID_TIPO_CODBAR").asFloat());
    mapa.paramByName("TIPO").setValue(layout->itemIndex());
    mapa.open();
    if (mapa.isEmpty()) return;
    const int maxima = int(mapa.fieldByName("POSICAO_MAXIMA").asInteger());
    if (texto.size() < maxima) {
        ui::showMessage(
            QString::fromUtf8(
                "Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a "
                "parametrização desse banco!\nExistem campos parametrizados que vão até a posição ") +
                QString::number(maxima) +
                QString::fromUtf8(" e o código de barras informado possui apenas ") +
                QString::number(texto.size()) + QString::fromUtf8(" posições."),
            ui::MessageKind::Error);
        ui::silentAbort();
    }
    if (!editando()) row().edit();
    for (mapa.first(); !mapa.eof(); mapa.next()) f(mapa.fieldByName("NOME_CAMPO").asString()).clear();
    for (mapa.first(); !mapa.eof(); mapa.next()) {
        db::Field& campo = f(mapa.fieldByName("NOME_CAMPO").asString());
        const QString peca = texto.mid(int(mapa.fieldByName("POSICAO").asInteger()) - 1,
                                       int(mapa.fieldByName("TAMANHO").asInteger()));
        if (campo.isNull() || campo.asString().isEmpty()) {
            if (campo.fieldName().compare("VALOR_DOCUMENTO", Qt::CaseInsensitive) == 0) {
                bool ok = false;
                const double v = peca.toDouble(&ok);
                if (!ok)
                    throw std::runtime_error(
                        ("'" + peca + "' is not a valid floating point value").toStdString());
                campo.setValue(v / 100.0);
            } else {
                campo.setAsString(peca);
            }
        } else if (numerico(campo)) {
            campo.setAsString(formata(campo.asFloat()) + peca);
        } else {
            campo.setAsString(campo.asString() + peca);
        }
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AtualizaGridCampos() {
    ui::RadioGroup* layout = layoutPagina(bancoModalidade());
    if (!layout || !row().active()) return;
    // Without a type there are no fields: the grid of a type just cleared goes, so nothing of it is edited or
    // written into the row.
    if (f("ID_TIPO_CODBAR").isNull()) {
        Q_Grid->close();
        return;
    }
    db::Query pares;
    pares.setSql(
        "SELECT /*PRG #6018 */ DISTINCT DESCRICAO, NOME_CAMPO FROM KORVA_FIN.V_CONFIG_BOLETO\n"
        " WHERE NVL(ID_TIPO_CODBAR, 0) = :ID_TIPO_CODBAR AND TIPO = :TIPO");
    pares.paramByName("ID_TIPO_CODBAR").setValue(f("ID_TIPO_CODBAR").asFloat());
    pares.paramByName("TIPO").setValue(layout->itemIndex());
    pares.open();
    Q_Grid->close();
    if (pares.isEmpty()) return;
    // One select per field from the template; every value is a bound parameter, so a value with quotes or
    // SQL in it stays a value.
    QStringList selects;
    QList<QPair<QString, QString>> valores;
    int n = 0;
    for (pares.first(); !pares.eof(); pares.next(), ++n) {
        const QString nome = pares.fieldByName("NOME_CAMPO").asString();
        const db::Field* campo = row().findField(nome);
        QString valor = " ";
        if (campo && !campo->isNull() && !campo->asString().isEmpty())
            valor = numerico(*campo) ? formata(campo->asFloat()) : campo->asString();
        QString s = SQL_Boleto;
        const QString i = QString::number(n);
        s.replace("/*DESCRICAO_CAMPO*/", ":D" + i + " ");
        s.replace("/*VALOR_CAMPO*/", ":V" + i + " ");
        s.replace("/*NOME_CAMPO*/", ":N" + i + " ");
        selects << s;
        valores << qMakePair(pares.fieldByName("DESCRICAO").asString(), valor) << qMakePair(nome, QString());
    }
    Q_Grid->setSql(selects.join(" UNION ALL "));
    for (int k = 0; k < n; ++k) {
        Q_Grid->paramByName("D" + QString::number(k)).setValue(valores[2 * k].first);
        Q_Grid->paramByName("V" + QString::number(k)).setValue(valores[2 * k].second);
        Q_Grid->paramByName("N" + QString::number(k)).setValue(valores[2 * k + 1].first);
    }
    Q_Grid->open();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetaValorCampoBoleto(bool todosCampos) {
    if (!editando() || !Q_Grid->active() || Q_Grid->isEmpty()) return;
    const auto escreve = [&] {
        const QString nome = Q_Grid->fieldByName("NOME_CAMPO").asString();
        if (nome.isEmpty()) return;
        if (db::Field* campo = row().findField(nome))
            campo->setAsString(Q_Grid->fieldByName("VALOR_CAMPO").asString());
    };
    if (!todosCampos) {
        escreve();
        return;
    }
    const auto antes = Q_Grid->beforeScroll;
    const auto depois = Q_Grid->afterScroll;
    Q_Grid->beforeScroll = nullptr;
    Q_Grid->afterScroll = nullptr;
    const int atual = Q_Grid->recNo();
    for (Q_Grid->first(); !Q_Grid->eof(); Q_Grid->next()) escreve();
    Q_Grid->setRecNo(atual);
    Q_Grid->beforeScroll = antes;
    Q_Grid->afterScroll = depois;
}

double TF_Titulo_Pagar_Detalhe_Modalidade::TipoCodBarPadrao(double codigoBanco) {
    db::Query q;
    q.setSql(
        "SELECT /*PRG #6018 */ ID_TIPO_CODBAR FROM KORVA_FIN.TIPO_CODBAR\n"
        " WHERE CODIGO_BANCO = :CODIGO_BANCO AND CODIGO_BARRA_PADRAO = 1 ORDER BY ID_TIPO_CODBAR");
    q.paramByName("CODIGO_BANCO").setValue(codigoBanco);
    q.open();
    return q.isEmpty() ? 0 : q.fieldByName("ID_TIPO_CODBAR").asFloat();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AplicaBancoFornecedor(ui::DBEdit* edBanco, ui::DBEdit* edTipo,
                                                               ui::Label* lblTipo, ui::Label* lblBanco) {
    lblBanco->setCaption(
        BuscaValor("KORVA_FIN.BANCO", "NOME", "CODIGO_BANCO", {}, f("CODIGO_BANCO_FORNECEDOR").value())
            .toString());
    const double banco = f("CODIGO_BANCO_FORNECEDOR").asFloat();
    if ((!edBanco->text().trimmed().isEmpty() && banco != NovoCodBanco) || f("ID_TIPO_CODBAR").isNull()) {
        NovoCodBanco = banco;
        const double padrao = TipoCodBarPadrao(banco);
        if (padrao > 0) {
            f("ID_TIPO_CODBAR").setValue(padrao);
        } else if (!edTipo->text().trimmed().isEmpty() && !lblTipo->text().isEmpty()) {
            f("ID_TIPO_CODBAR").clear();
            lblTipo->clear();
            AtualizaGridCampos();
        }
    }
    if (edTipo->onExit) edTipo->onExit(edTipo);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::MostraTipoCodBar(ui::DBEdit* edTipo, ui::Label* lblTipo) {
    if (!f("ID_TIPO_CODBAR").isNull()) {
        if (f("CODIGO_BANCO_FORNECEDOR").isNull()) {
            ui::showMessage("Informe o banco do fornecedor/pagamento para continuar!",
                            ui::MessageKind::Warning, QString::fromUtf8(".:: Advertência ::."));
            edTipo->setFocus();
            ui::silentAbort();
        }
        db::Params banco;
        banco.add("BANCO", f("CODIGO_BANCO_FORNECEDOR").value());
        lblTipo->setCaption(BuscaValor("KORVA_FIN.TIPO_CODBAR", "DESCRICAO", "ID_TIPO_CODBAR",
                                       "CODIGO_BANCO = :BANCO", f("ID_TIPO_CODBAR").value(), banco)
                                .toString());
    } else {
        lblTipo->clear();
    }
    AtualizaGridCampos();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PreencheBancoCredito(ui::DBEdit* edBanco) {
    if (edBanco->text().trimmed().isEmpty()) return;
    const QVariant nome =
        BuscaValor("KORVA_FIN.BANCO", "NOME", "CODIGO_BANCO", {}, f("CODIGO_BANCO_FORNECEDOR").value());
    if (nome.isNull()) {
        ui::showMessage(QString::fromUtf8("Banco do fornecedor não localizado! Por favor, verifique."),
                        ui::MessageKind::Error);
        f("BANCO_CREDITO").clear();
        ui::silentAbort();
    }
    f("BANCO_CREDITO").setValue(nome);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::BuscaParametroPagamentoINSS() {
    if (f("CODIGO_PARAMETRO_PAG_INSS").isNull() || f("CODIGO_PARAMETRO_PAG_INSS").asInteger() == 0) return;
    db::Query q;
    q.setSql(
        "SELECT /*PRG #6018 */ ID_PARAMETRO_PAGAMENTO_INSS, DESCRICAO FROM "
        "KORVA_RH.PARAMETRO_PAGAMENTO_INSS\n"
        " WHERE CODIGO = :CODIGO");
    q.paramByName("CODIGO").setValue(f("CODIGO_PARAMETRO_PAG_INSS").asInteger());
    try {
        q.open();
    } catch (const std::exception&) {
        return;  // a lookup that fails leaves the code's id and description as they were
    }
    if (q.isEmpty()) {
        ui::showMessage(QString::fromUtf8("Atenção! \nCódigo de Pagamento não localizado!"),
                        ui::MessageKind::Error);
        f("ID_PARAMETRO_PAGAMENTO_INSS").clear();
        f("DESCRICAO_PARAMETRO_PAG_INSS").clear();
        return;
    }
    f("ID_PARAMETRO_PAGAMENTO_INSS").setValue(q.fieldByName("ID_PARAMETRO_PAGAMENTO_INSS").value());
    f("DESCRICAO_PARAMETRO_PAG_INSS").setValue(q.fieldByName("DESCRICAO").value());
}

namespace {

QVariant pesquisa(const QString& sql, int resultado, const db::Params& extras = {}) {
    F_PesquisaGlobal->Query->close();
    F_PesquisaGlobal->Query->setSql(sql);
    for (int i = 0; i < extras.count(); ++i)
        F_PesquisaGlobal->Query->paramByName(extras[i].name()).setValue(extras[i].value());
    F_PesquisaGlobal->ResultField = resultado;
    F_PesquisaGlobal->WordSearch = true;
    return F_PesquisaGlobal->Open();
}

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaBancoFornecedor(ui::DBEdit* ed) {
    if (ed->isVisible() && ed->isEnabled()) ed->setFocus();
    const QVariant v = pesquisa(
        "SELECT /*PRG #6018 */ NOME \"Nome\", CODIGO_BANCO \"Código\" FROM KORVA_FIN.BANCO\n"
        " WHERE UPPER(NOME) LIKE :WORDSEARCH ORDER BY NOME",
        2);
    if (v.isNull()) return;
    if (!editando()) row().edit();
    f("CODIGO_BANCO_FORNECEDOR").setValue(v);
    if (ed->onExit) ed->onExit(ed);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaBancoCredito(ui::DBEdit* ed) { PesquisaBancoFornecedor(ed); }

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaTipoCodBar(ui::DBEdit* ed) {
    if (ed->isVisible() && ed->isEnabled()) ed->setFocus();
    db::Params extras;
    extras.add("CODIGO_BANCO", f("CODIGO_BANCO_FORNECEDOR").value());
    const QVariant v = pesquisa(
        "SELECT /*PRG #6018 */ DESCRICAO \"Descrição\", ID_TIPO_CODBAR \"Código\" FROM "
        "KORVA_FIN.TIPO_CODBAR\n"
        " WHERE CODIGO_BANCO = :CODIGO_BANCO AND UPPER(DESCRICAO) LIKE :WORDSEARCH",
        2, extras);
    if (v.isNull()) return;
    if (!editando()) row().edit();
    f("ID_TIPO_CODBAR").setValue(v);
    if (ed->onExit) ed->onExit(ed);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaParametroPagamentoINSS(ui::DBEdit* ed) {
    if (ed->isVisible() && ed->isEnabled()) ed->setFocus();
    const QVariant v = pesquisa(
        "SELECT /*PRG #6018 */ CODIGO \"Código\", SUBSTR(DESCRICAO, 1, 250) \"Descrição\"\n"
        "  FROM KORVA_RH.PARAMETRO_PAGAMENTO_INSS WHERE UPPER(DESCRICAO) LIKE :WORDSEARCH",
        1);
    if (v.isNull()) return;
    if (!editando()) row().edit();
    f("CODIGO_PARAMETRO_PAG_INSS").setValue(v);
    if (ed->onExit) ed->onExit(ed);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AtalhoPesquisaF3(int key, ui::SpeedButton* botao) {
    if (key == Qt::Key_F3 && botao && botao->isEnabled() && botao->isVisible()) botao->click();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AbreConsultasBanco() {
    for (db::Query* q :
         {Q_ModalidadePagFor, Q_FinalidadeDocPagto, Q_CompTipoServicoPagto, Q_FinalidadeTedPagto}) {
        q->close();
        q->paramByName("CODIGO_BANCO").setValue(f("CODIGO_BANCO_MODALIDADE").value());
        q->open();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetaModalidadeBB() {
    if (bancoModalidade() != 1 || !editando()) return;
    f("CODIGO_PARAMETRO_PAG_INSS").clear();
    f("ID_PARAMETRO_PAGAMENTO_INSS").clear();
    if (inserindo()) {
        f("TIPO_PESSOA_FAVORECIDO").setValue(pessoaDoFavorecido());
        f("FINALIDADE_DOC").setValue("20");
    }
    auto* combo = controle<ui::ComboBox>("dbFormaLancamento");
    const int i = combo->itemIndex() >= 0 ? combo->itemIndex()
                                          : indiceDoTexto(tiposBB(), f("DESCRICAO_MODALIDADE").asString());
    if (i < 0) return;
    const Tipo& t = tiposBB()[i];
    f("MODALIDADE_PAGAMENTO").setValue(t.codigo);
    f("DESCRICAO_MODALIDADE").setValue(t.texto);
    const auto contribuinte = [&] {
        f("TIPO_CONTRIBUINTE").clear();
        f("ID_CONTRIBUINTE").clear();
    };
    switch (i) {
        case 0:
            f("CODIGO_BANCO_FORNECEDOR").setValue(1);
            contribuinte();
            break;
        case 1:
            f("CONTA_CORRENTE_FORNECEDOR").clear();
            f("DIGITO_CONTA_FORNECEDOR").clear();
            contribuinte();
            break;
        case 2:
            contribuinte();
            break;
        case 3:
            f("FINALIDADE_DOC").setValue("30");
            contribuinte();
            break;
        case 4:
            if (inserindo()) f("FINALIDADE_DOC").setValue("20");
            break;
        case 5:
            for (const char* c :
                 {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR",
                  "CONTA_CORRENTE_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"})
                f(c).clear();
            break;
        default:
            if (inserindo()) {
                f("FINALIDADE_DOC").setValue("98");
                if (t.codigo == "18") {
                    f("CODIGO_RECEITA_TRIBUTO").setValue("6106");
                    f("VALOR_RECEITA_BRUTA_ACUMULADA").setValue(0);
                }
            }
    }
}
