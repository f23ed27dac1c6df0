// The console's point-of-sale operations: each one hands the call to the point-of-sale service.
#include "edoc/manager/e_doc.h"
#include "framework/conexao_firedac.h"

TServicoNFCe& TF_eDoc::servicoPDV() {
    if (!servicoPDV_) {
        if (!conexaoFireDAC) throw std::runtime_error("A conexão do ponto de venda não foi informada.");
        servicoPDV_ = std::make_shared<TServicoNFCe>(*conexaoFireDAC);
    }
    return *servicoPDV_;
}

void TF_eDoc::setarParametrosEDocNFCe(int empresa, TTipoConexao tipoConexao, double Sequencial_PDV,
                                      TOrigemEnvio_Log Origem_Envio_log) {
    servicoPDV().setarParametrosEDocNFCe(empresa, tipoConexao, Sequencial_PDV, Origem_Envio_log);
}
TStatusNFCe TF_eDoc::ConsultarStatusNFCe(QTextEdit* mmFita, const TStatusNFCe& atual) {
    return servicoPDV().ConsultarStatusNFCe(mmFita, atual);
}
TStatusNFCe TF_eDoc::ConsultarStatusNFe(QTextEdit* mmFita) {
    return servicoPDV().ConsultarStatusNFe(mmFita, [this](const QString& r) { return certificadoVencidoNoRetorno(r); });
}
TStatusNFCe TF_eDoc::ValidarStatusNFCe(const QString& retorno, const TStatusNFCe& atual) {
    return TServicoNFCe::ValidarStatusNFCe(retorno, atual);
}
bool TF_eDoc::verificarManagerAtivoNFCe() { return servicoPDV().verificarManagerAtivoNFCe(); }
QString TF_eDoc::ConsultaFormaEmissaoNFCE() { return servicoPDV().ConsultaFormaEmissaoNFCE(); }
void TF_eDoc::SetarModoManagerNFCe(const QString& modo) { servicoPDV().SetarModoManagerNFCe(modo); }
void TF_eDoc::AtualizarTipoEmissaoPDVs(const QString& TipoEmissao, TTipoConexao TipoConexao,
                                       double Codigo_Empresa, const QString& Motivo_Contingencia,
                                       const QDateTime& Data_Contingencia) {
    servicoPDV().AtualizarTipoEmissaoPDVs(TipoEmissao, TipoConexao, Codigo_Empresa, Motivo_Contingencia,
                                          Data_Contingencia);
}
void TF_eDoc::InserirLogTipoEmissao(double SequencialPDV, double TipoEmissao, double IdUsuario,
                                    double CodigoEmpresa, const QString& Motivo, const QString& Usuario,
                                    const QString& ContingenciaForma, TTipoConexao TipoConexao) {
    servicoPDV().InserirLogTipoEmissao(SequencialPDV, TipoEmissao, IdUsuario, CodigoEmpresa, Motivo, Usuario,
                                       ContingenciaForma, TipoConexao);
}
void TF_eDoc::CarregarMotivosContingenciaNFCe(QComboBox& Combo) {
    servicoPDV().CarregarMotivosContingenciaNFCe(Combo);
}
void TF_eDoc::TratarRejeicaoManagerNFCe(const QString& retorno, double idCupom) {
    servicoPDV().TratarRejeicaoManagerNFCe(retorno, idCupom);
}
bool TF_eDoc::EnviarNFCe(double idCupom, QTextEdit* mmFita, const ::TFormaEmissao& FormaEmissaoSelecionada,
                         TTipoEnvioNFCe TipoEnvio) {
    return servicoPDV().EnviarNFCe(idCupom, mmFita, FormaEmissaoSelecionada, TipoEnvio);
}
bool TF_eDoc::ReenviarNFCe(double idCupom, QTextEdit* mmFita, const ::TFormaEmissao& FormaEmissaoSelecionada,
                           const QString& UserName, TTipoEnvioNFCe TipoEnvio, int docPendente) {
    return servicoPDV().ReenviarNFCe(idCupom, mmFita, FormaEmissaoSelecionada, UserName, TipoEnvio,
                                     docPendente);
}
QString TF_eDoc::ResolverNFCe(double id_cupom, const QString& chave_Acesso, QTextEdit* mmFita,
                              TTipoEnvioNFCe TipoEnvio) {
    return servicoPDV().ResolverNFCe(id_cupom, chave_Acesso, mmFita, TipoEnvio);
}
double TF_eDoc::GerarNFCeNumeroLote(TTipoEnvioNFCe TipoEnvio) {
    return servicoPDV().GerarNFCeNumeroLote(TipoEnvio);
}
void TF_eDoc::RegistrarLogNFCe(const QString& Ocorrencia, QTextEdit* mmFita, double idCupom) {
    servicoPDV().RegistrarLogNFCe(Ocorrencia, mmFita, idCupom);
}
void TF_eDoc::GravarXMLRetornoSefaz(const QString& XMLEnvio_RetornadoSEFAZ, const QString& RetornoSEFAZ,
                                    double id_cupom) {
    servicoPDV().GravarXMLRetornoSefaz(XMLEnvio_RetornadoSEFAZ, RetornoSEFAZ, id_cupom);
}
TRetornoManager TF_eDoc::ConsultarNFCe(double id_Cupom, const QString& chave_Acesso, QTextEdit* mmFita,
                                       TTipoEnvioNFCe TipoEnvio) {
    return servicoPDV().ConsultarNFCe(id_Cupom, chave_Acesso, mmFita, TipoEnvio);
}
void TF_eDoc::CancelarNFCe(double id_Cupom, const QString& chave_Acesso, const QString& Justificativa,
                           QTextEdit* mmFita, const QString& UserName, TTipoEnvioNFCe TipoEnvio) {
    servicoPDV().CancelarNFCe(id_Cupom, chave_Acesso, Justificativa, mmFita, UserName, TipoEnvio);
}
void TF_eDoc::DescartarNFCe(double id_cupom, const QString& chave_Acesso, QTextEdit* mmFita,
                            TTipoEnvioNFCe TipoEnvio) {
    servicoPDV().DescartarNFCe(id_cupom, chave_Acesso, mmFita, TipoEnvio);
}
TRetornoManager TF_eDoc::InutilizarNFCe(const QString& Serie, const QString& NotaIni, const QString& NotaFin,
                                        const QString& motivo, bool MostrarExcecao,
                                        TTipoEnvioNFCe TipoEnvio) {
    return servicoPDV().InutilizarNFCe(Serie, NotaIni, NotaFin, motivo, MostrarExcecao, TipoEnvio);
}
QString TF_eDoc::ImprimirNFe_NFCeManagerEdoc(const QString& ID_CUPOM, const QString& chave_acesso,
                                             TTipoEnvioNFCe TipoEnvio, const QString& TipoImpressao) {
    return servicoPDV().ImprimirNFe_NFCeManagerEdoc(ID_CUPOM, chave_acesso, TipoEnvio, TipoImpressao);
}
void TF_eDoc::ImprimirNFCe(const QString& chave_acesso, QTextEdit* mmFita) {
    servicoPDV().ImprimirNFCe(chave_acesso, mmFita);
}
void TF_eDoc::PreviewNFCe(const QString& chave_acesso, QTextEdit* mmFita) {
    servicoPDV().PreviewNFCe(chave_acesso, mmFita);
}
void TF_eDoc::EnviarEmailNFCe(double idCupom, const QString& Emails, const QString& Chave_Acesso,
                              QTextEdit* mmFita, TTipoEnvioNFCe TipoEnvio) {
    servicoPDV().EnviarEmailNFCe(idCupom, Emails, Chave_Acesso, mmFita, TipoEnvio);
}
void TF_eDoc::RecuperarXMLNFCe(const QString& chave_acesso, QTextEdit* mmFita, double id_Cupom,
                               TTipoEnvioNFCe TipoEnvio) {
    servicoPDV().RecuperarXMLNFCe(chave_acesso, mmFita, id_Cupom, TipoEnvio);
}
void TF_eDoc::EnviarCFeSAT(QTextEdit* mmFita, const ::TFormaEmissao& FormaEmissaoSelecionada,
                           TRetornoManager& result, TTipoEnvioNFCe TipoEnvio, double id_Cupom) {
    servicoPDV().EnviarCFeSAT(mmFita, FormaEmissaoSelecionada, result, TipoEnvio, id_Cupom);
}
bool TF_eDoc::ReenviarCFe(QTextEdit* mmFita, const ::TFormaEmissao& FormaEmissaoSelecionada,
                          TTipoEnvioNFCe TipoEnvio, const QString& UserName, double idCupom) {
    return servicoPDV().ReenviarCFe(mmFita, FormaEmissaoSelecionada, TipoEnvio, UserName, idCupom);
}
void TF_eDoc::CancelarCFe(const QString& chave_Acesso, const QString& Justificativa, TTipoEnvioNFCe TipoEnvio,
                          const QString& UserName, QTextEdit* mmFita, double id_Cupom) {
    servicoPDV().CancelarCFe(chave_Acesso, Justificativa, TipoEnvio, UserName, mmFita, id_Cupom);
}
bool TF_eDoc::exceptionStandBy() { return servicoPDV_ && servicoPDV_->exceptionStandBy; }
