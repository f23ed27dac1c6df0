#include "edoc/control/edoc_impressao_documentos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVBoxLayout>
#include <stdexcept>

#include "edoc/control/console_edoc.h"
#include "framework/korva.h"
#include "framework/korva_documentos.h"
#include "logistics/freight/imprime_documento.h"
#include "logistics/freight/mescla_documento.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/statement_kind.h"
#include "platform/report/render.h"
#include "platform/ui/controls.h"
#include "platform/ui/prompter.h"

TF_eDocImpressaoDocumentos* F_eDocImpressaoDocumentos = nullptr;

namespace {

const char* kAdvertencia = ".:: Advertência ::.";

// A subcontracted carrier that is one of the system's own companies (by tax number) gets no contract and no
// freight letter: the condition on the trip `V`.
#define KORVA_SUBCONTRATADO_PROPRIO                                                  \
    "SELECT 1 FROM KORVA_VEN.ENTIDADE E, KORVA_FIS.EMPRESA EM\n"                     \
    "                    WHERE E.CODIGO_ENTIDADE = V.SUBCONTRATADO_ID_ENTIDADE\n"   \
    "                      AND KORVA.SO_NUMERO(E.CPF_CNPJ) = KORVA.SO_NUMERO(EM.CGC)"

// The document list: one row per document that can be produced for each selected transport document.
const char* kSqlDocumentos =
    "SELECT * FROM (\n"
    "SELECT M.ID_MODELO_DOCUMENTO, 'CO' TIPO, M.NOME_ARQUIVO || '-' || C.ID_CTE NOME_ARQUIVO, M.NOME_ARQUIVO ARQUIVO_MODELO,\n"
    "       M.TIPO TIPO_DOCUMENTO, C.ID_CTE, C.SITUACAO, C.FORMA_EMISSAO, C.NUMERO_DOCUMENTO\n"
    "  FROM KORVA_FIS.CTE C\n"
    "  JOIN KORVA_FIS.CTE_VIAGEM_PEDIDO VP ON VP.ID_CTE = C.ID_CTE\n"
    "  JOIN KORVA_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM AND V.SUBCONTRATACAO = 1\n"
    "  JOIN KORVA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
    "  JOIN KORVA.MODELO_DOCUMENTO M ON M.ID_MODELO_DOCUMENTO = P.ID_MODELO_DOCUMENTO_CONTRATO\n"
    " WHERE C.ID_CTE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 16) AND C.TIPO_CTE IN (0, 3)\n"
    "   AND EXISTS (SELECT 1 FROM KORVA.GRUPO_DOCUMENTO_PASTA GP JOIN KORVA.GRUPO_DOCUMENTO_USUARIO GU\n"
    "                 ON GU.ID_GRUPO_DOCUMENTO = GP.ID_GRUPO_DOCUMENTO\n"
    "                WHERE GP.ID_GRUPO_DOCUMENTO_PASTA = M.ID_GRUPO_DOCUMENTO_PASTA AND GU.USUARIO = TRIM(USER))\n"
    "   AND NOT EXISTS (" KORVA_SUBCONTRATADO_PROPRIO ")\n"
    "UNION ALL\n"
    "SELECT M.ID_MODELO_DOCUMENTO, 'DE' TIPO, M.NOME_ARQUIVO || '-' || C.ID_CTE, M.NOME_ARQUIVO, M.TIPO, C.ID_CTE,\n"
    "       C.SITUACAO, C.FORMA_EMISSAO, C.NUMERO_DOCUMENTO\n"
    "  FROM KORVA_FIS.CTE C\n"
    "  JOIN KORVA_VEN.DOCUMENTOS_TRANSPORTADORA D ON D.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
    "   AND D.ID_ENTIDADE = CASE C.TOMADOR_PAPEL WHEN 0 THEN C.ID_ENTIDADE_REMETENTE WHEN 1 THEN C.ID_ENTIDADE_EXPEDIDOR\n"
    "                       WHEN 2 THEN C.ID_ENTIDADE_RECEBEDOR WHEN 3 THEN C.ID_ENTIDADE_DESTINATARIO\n"
    "                       ELSE C.ID_ENTIDADE_TOMADOR END\n"
    "  JOIN KORVA.MODELO_DOCUMENTO M ON M.ID_MODELO_DOCUMENTO = D.ID_MODELO_DOCUMENTO\n"
    " WHERE C.ID_CTE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 16) AND C.TIPO_CTE IN (0, 3)\n"
    "   AND C.ID_CTE_SUBSTITUIDO IS NULL\n"
    "   AND EXISTS (SELECT 1 FROM KORVA.GRUPO_DOCUMENTO_PASTA GP JOIN KORVA.GRUPO_DOCUMENTO_USUARIO GU\n"
    "                 ON GU.ID_GRUPO_DOCUMENTO = GP.ID_GRUPO_DOCUMENTO\n"
    "                WHERE GP.ID_GRUPO_DOCUMENTO_PASTA = M.ID_GRUPO_DOCUMENTO_PASTA AND GU.USUARIO = TRIM(USER))\n"
    "UNION ALL\n"
    "SELECT 0, 'CA', NULL, NULL, NULL, C.ID_CTE, C.SITUACAO, C.FORMA_EMISSAO, C.NUMERO_DOCUMENTO\n"
    "  FROM KORVA_FIS.CTE C\n"
    " WHERE C.ID_CTE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 16) AND C.TIPO_CTE IN (0, 3)\n"
    "   AND EXISTS (SELECT 1 FROM KORVA_FIS.CTE_CARTA_FRETE F WHERE F.ID_CTE = C.ID_CTE)\n"
    "   AND NOT EXISTS (SELECT 1 FROM KORVA_FIS.CTE_VIAGEM_PEDIDO VP\n"
    "                     JOIN KORVA_FIS.CTE_VIAGEM V ON V.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM\n"
    "                    WHERE VP.ID_CTE = C.ID_CTE AND EXISTS (" KORVA_SUBCONTRATADO_PROPRIO "))\n"
    "UNION ALL\n"
    "SELECT 0, 'AB', NULL, NULL, NULL, C.ID_CTE, C.SITUACAO, C.FORMA_EMISSAO, C.NUMERO_DOCUMENTO\n"
    "  FROM KORVA_FIS.CTE C\n"
    " WHERE C.ID_CTE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 16)\n"
    "   AND EXISTS (SELECT 1 FROM KORVA_FIS.CTE_VIAGEM_PEDIDO VP JOIN KORVA_FIS.CTE_VIAGEM_ABASTECIMENTO A\n"
    "                 ON A.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM WHERE VP.ID_CTE = C.ID_CTE)\n"
    ") ORDER BY ID_CTE, TIPO";

}  // namespace

TF_eDocImpressaoDocumentos::TF_eDocImpressaoDocumentos(TConsoleEdoc* console)
    : TF_Print_Form5(console, "F_eDocImpressaoDocumentos"), console_(console) {
    setCaption("Impressão de Documentos");
    chkContrato = new ui::CheckBox(this, "chkContrato", "Contrato Prestação Serviço");
    chkDeclaracao = new ui::CheckBox(this, "chkDeclaracao", "Declaração");
    chkCartaFrete = new ui::CheckBox(this, "chkCartaFrete", "Carta Frete");
    chkAbastecimento = new ui::CheckBox(this, "chkAbastecimento", "Abastecimento Viagem");
    auto* corpo = static_cast<QVBoxLayout*>(layout());
    for (auto* c : {chkContrato, chkDeclaracao, chkCartaFrete, chkAbastecimento}) corpo->insertWidget(corpo->count() - 1, c);
    ppQ_Reports = new db::Query;
    ppQ_Reports->setSql(kSqlDocumentos);
    registerDataSet(ppQ_Reports);
    DiretorioTemp = temporaria_.path();
    F_eDocImpressaoDocumentos = this;
    onShow = [this](ui::Form&) { FormShow(); };
    finishCreate();
}

TF_eDocImpressaoDocumentos::~TF_eDocImpressaoDocumentos() {
    if (F_eDocImpressaoDocumentos == this) F_eDocImpressaoDocumentos = nullptr;
    delete ppQ_Reports;
}

void TF_eDocImpressaoDocumentos::FormShow() {
    TF_Print_Form5::FormShow();
    ppQ_Reports->close();
    ppQ_Reports->open();
    QMap<QString, ui::CheckBox*> caixas = {{"CO", chkContrato}, {"DE", chkDeclaracao}, {"CA", chkCartaFrete}, {"AB", chkAbastecimento}};
    for (ui::CheckBox* c : caixas) {
        c->setEnabled(false);
        c->setChecked(false);
    }
    for (ppQ_Reports->first(); !ppQ_Reports->eof(); ppQ_Reports->next())
        if (ui::CheckBox* c = caixas.value(ppQ_Reports->fieldByName("TIPO").asString())) {
            c->setEnabled(true);
            c->setChecked(true);
        }
    ppQ_Reports->first();
}

void TF_eDocImpressaoDocumentos::B_VisualizaClick(QObject* Sender) { executa(Sender == B_Imprime); }

void TF_eDocImpressaoDocumentos::executa(bool imprimir) {
    if (!chkContrato->isChecked() && !chkDeclaracao->isChecked() && !chkCartaFrete->isChecked() && !chkAbastecimento->isChecked()) {
        ui::showMessage("É Necessário Informar um Tipo de Documento!", ui::MessageKind::Warning);
        return;
    }
    for (ppQ_Reports->first(); !ppQ_Reports->eof(); ppQ_Reports->next())
        if (ppQ_Reports->fieldByName("SITUACAO").asString() != "A" && ppQ_Reports->fieldByName("FORMA_EMISSAO").asInteger() == 1) {
            ui::showMessage("O CT-e " + ppQ_Reports->fieldByName("NUMERO_DOCUMENTO").asString() +
                                " Não esta com situação Autorizada! Por favor Verifique.",
                            ui::MessageKind::Warning);
            return;
        }
    documentosGerados.clear();
    if (chkContrato->isChecked() || chkDeclaracao->isChecked()) {
        cont = 0;
        for (ppQ_Reports->first(); !ppQ_Reports->eof(); ppQ_Reports->next()) {
            const QString tipo = ppQ_Reports->fieldByName("TIPO").asString();
            if (!((tipo == "CO" && chkContrato->isChecked()) || (tipo == "DE" && chkDeclaracao->isChecked()))) continue;
            try {
                LimpaClausulaIn(17);
                InsereClausulaIn(17, ppQ_Reports->fieldByName("ID_CTE").asFloat());
                ++cont;
            } catch (const std::exception&) {
                ui::prompter().message(ui::MessageKind::Error, kAdvertencia,
                                       "Problemas ao buscar o modelo. Verifique o cadastro de modelos!");
            }
            if (ppQ_Reports->fieldByName("TIPO_DOCUMENTO").asString() == "R") {
                // A report template: its stored queries (reading the transport document of key 17) feed
                // the template, previewed or sent to the default printer.
                report::printOrPreview(
                    TF_ImprimeDocumento::RelatorioDoModelo(ppQ_Reports->fieldByName("ID_MODELO_DOCUMENTO").asFloat(), {}),
                    imprimir);
                continue;
            }
            geraModelo(imprimir);
        }
    }
    if (chkCartaFrete->isChecked()) console_->imprimeCartaFrete(imprimir);
    if (chkAbastecimento->isChecked()) console_->previewAbastecimentoViagem(imprimir);
    ui::prompter().message(ui::MessageKind::Information, ".:: Aviso ::.", "Processo Concluído!");
}

void TF_eDocImpressaoDocumentos::geraModelo(bool imprimir) {
    const QVariant idModelo = ppQ_Reports->fieldByName("ID_MODELO_DOCUMENTO").value();
    try {
        db::Connection& c = db::defaultDatabase()->connection();
        const QByteArray conteudo = c.scalar("SELECT MODELO FROM KORVA.MODELO_DOCUMENTO WHERE ID_MODELO_DOCUMENTO = :ID",
                                             {{"ID", idModelo}})
                                        .toByteArray();
        // The template keeps its own file name (no folders, no ".."), in the window's private folder.
        const QFileInfo nome(NomeArquivoValido(ppQ_Reports->fieldByName("ARQUIVO_MODELO").asString()).replace("..", "-"));
        const QString modelo = QDir(DiretorioTemp).filePath(nome.fileName());
        QFile f(modelo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size())
            throw std::runtime_error(QString("Não foi possível gravar o modelo %1").arg(modelo).toStdString());
        f.close();
        db::Query consultas;
        consultas.setSql("SELECT NOME, COMANDO_SQL FROM KORVA.MODELO_DOCUMENTO_QUERY\n"
                         " WHERE ID_MODELO_DOCUMENTO = :ID AND NVL(PESQUISA, 0) = 0 AND ID_QUERY_MASTER IS NULL\n"
                         " ORDER BY ID_MODELO_DOCUMENTO_QUERY");
        consultas.paramByName("ID").setValue(idModelo);
        consultas.open();
        for (; !consultas.eof(); consultas.next()) {
            const QString sql = consultas.fieldByName("COMANDO_SQL").asString();
            if (!db::isSingleSelect(sql))
                throw std::runtime_error(("A consulta " + consultas.fieldByName("NOME").asString() +
                                          " do modelo não é uma consulta de leitura.")
                                             .toStdString());
            db::Query dados;
            dados.setSql(sql);
            c.executeNative("PRAGMA query_only = 1");
            try {
                dados.open();
            } catch (...) {
                c.executeNative("PRAGMA query_only = 0");
                throw;
            }
            c.executeNative("PRAGMA query_only = 0");
            for (; !dados.eof(); dados.next()) {
                QMap<QString, QString> valores;
                for (int i = 0; i < dados.fieldCount(); ++i)
                    valores.insert(dados.field(i).fieldName().toUpper(), dados.field(i).displayText());
                const QString destino = QDir(DiretorioTemp).filePath(
                    QString("%1-%2-%3.%4")
                        .arg(nome.completeBaseName(), ppQ_Reports->fieldByName("ID_CTE").asString())
                        .arg(documentosGerados.size() + 1)
                        .arg(nome.suffix()));
                preencheModelo(modelo, destino, valores);
                documentosGerados << destino;
                if (!imprimir) {
                    AbreArquivo(destino);
                } else if (!ImprimeArquivo(destino)) {
                    ui::prompter().message(ui::MessageKind::Error, kAdvertencia,
                                           "Não foi possível imprimir o documento " + QFileInfo(destino).fileName());
                } else {
                    AguardaFilaImpressora();
                }
            }
        }
    } catch (const std::exception& e) {
        ui::prompter().message(ui::MessageKind::Warning, kAdvertencia, QString::fromUtf8(e.what()));
    }
}

void TF_eDocImpressaoDocumentos::preencheModelo(const QString& modelo, const QString& destino,
                                                const QMap<QString, QString>& valores) {
    MesclaDocumento(modelo, destino, valores, Qt::CaseInsensitive);
}
