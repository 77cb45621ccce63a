T-SQL the way security and cleanup scripts write it: roles and users set up with their
permissions (GRANT with the classic permission lists and with the words of later servers:
VIEW DEFINITION, ALTER ANY ..., IMPERSONATE, CONTROL, TAKE OWNERSHIP, VIEW SERVER STATE,
CONNECT SQL, SEND), and cleanup scripts that drop tables, views and procedures when they exist.
Each case below a line "@@@@" is one text; every one must format, keep every token and format
to the same text again.
@@@@
GRANT SELECT, INSERT, UPDATE, DELETE ON dbo.Orders TO AppWriter
GRANT SELECT ON dbo.Customers TO AppReader, ReportReader WITH GRANT OPTION
@@@@
GRANT EXECUTE ON SCHEMA::app TO AppRole
GRANT VIEW DEFINITION ON SCHEMA::app TO Developers
GRANT EXECUTE TO AppRole
@@@@
GRANT CREATE TABLE, CREATE VIEW, CREATE PROCEDURE TO Developers
GRANT BACKUP DATABASE, BACKUP LOG TO BackupOperator
@@@@
GRANT ALTER ANY USER TO SecurityAdmin
GRANT ALTER ANY ROLE TO SecurityAdmin
GRANT VIEW DATABASE STATE TO MonitorRole
@@@@
GRANT VIEW SERVER STATE TO [CORP\monitoring]
GRANT CONNECT SQL TO [CORP\svc_app]
GRANT ALTER ANY LOGIN TO [CORP\dba]
@@@@
GRANT IMPERSONATE ON USER::ReportOwner TO ReportService
GRANT TAKE OWNERSHIP ON dbo.Staging TO EtlOwner
GRANT CONTROL ON SCHEMA::etl TO EtlOwner
@@@@
GRANT SEND ON SERVICE::[//Orders/InitiatorService] TO OrderSender
GRANT RECEIVE ON dbo.OrderTargetQueue TO OrderWorker
@@@@
GRANT UPDATE (Status, ModifiedAt) ON dbo.Orders TO StatusWriter
GRANT SELECT ON dbo.Orders (OrderId, Status) TO StatusReader
@@@@
GRANT ALL ON dbo.AuditLog TO AuditAdmin
GRANT ALL PRIVILEGES ON dbo.AuditLog TO AuditAdmin
GRANT SELECT ON dbo.AuditLog TO AuditReader AS dbo
@@@@
IF DATABASE_PRINCIPAL_ID('AppRole') IS NULL
BEGIN
    CREATE ROLE AppRole
    GRANT EXECUTE ON SCHEMA::app TO AppRole
    GRANT SELECT ON SCHEMA::app TO AppRole
END
@@@@
DROP TABLE IF EXISTS dbo.Staging_Orders
DROP TABLE IF EXISTS #work, #keys
DROP VIEW IF EXISTS dbo.vw_OpenOrders
DROP PROCEDURE IF EXISTS dbo.usp_LoadOrders
@@@@
IF OBJECT_ID('tempdb..#batch') IS NOT NULL
    DROP TABLE #batch
IF OBJECT_ID('dbo.usp_Old', 'P') IS NOT NULL
    DROP PROC dbo.usp_Old
@@@@
DROP TABLE dbo.Import_2019, dbo.Import_2020, #scratch
DROP VIEW dbo.vw_A, dbo.vw_B
DROP PROCEDURE dbo.usp_A, dbo.usp_B
DROP PROC dbo.usp_C
@@@@
IF EXISTS (SELECT 1 FROM sys.views WHERE name = 'vw_Report')
BEGIN
    DROP VIEW dbo.vw_Report
END
ELSE
    PRINT 'nothing to drop'
@@@@
DENY DELETE ON dbo.AuditLog TO AppWriter
DENY VIEW DEFINITION ON SCHEMA::secure TO public
REVOKE INSERT, UPDATE ON dbo.Orders FROM AppReader CASCADE
@@@@
REVOKE GRANT OPTION FOR SELECT ON dbo.Customers FROM ReportReader CASCADE
REVOKE EXECUTE ON SCHEMA::app FROM LegacyRole
REVOKE CONNECT FROM guest
