-- The provisioning of a warehouse database: CREATE/ALTER DATABASE with files and options, logins,
-- users, roles and schemas with their permissions, partition functions and schemes, a sequence,
-- a partitioned table, a table type, indexes WITH options, statistics, synonyms, a procedure
-- with named and marked transactions, xml methods, partition switching and DBCC and BACKUP.
-- Each batch between lines "@@@@" is a case.
@@@@
/* Provisioning of the Warehouse database on a new instance. Run as sysadmin. */
USE [master]
GO
@@@@
SET NOCOUNT ON;
SET XACT_ABORT ON;
GO
@@@@
IF DB_ID(N'Warehouse') IS NULL
BEGIN
    CREATE DATABASE [Warehouse]
    CONTAINMENT = NONE
    ON PRIMARY
    ( NAME = N'Warehouse', FILENAME = N'D:\SQLData\Warehouse.mdf', SIZE = 512MB, MAXSIZE = UNLIMITED, FILEGROWTH = 256MB ),
    FILEGROUP [FG_Archive]
    ( NAME = N'Warehouse_Archive1', FILENAME = N'E:\SQLData\Warehouse_Archive1.ndf', SIZE = 1GB, FILEGROWTH = 512MB )
    LOG ON
    ( NAME = N'Warehouse_log', FILENAME = N'L:\SQLLogs\Warehouse_log.ldf', SIZE = 256MB, FILEGROWTH = 10% )
    COLLATE Latin1_General_CI_AS;
END
GO
@@@@
ALTER DATABASE [Warehouse] SET RECOVERY FULL WITH NO_WAIT;
ALTER DATABASE [Warehouse] SET READ_COMMITTED_SNAPSHOT ON WITH ROLLBACK IMMEDIATE;
ALTER DATABASE [Warehouse] SET COMPATIBILITY_LEVEL = 150;
ALTER DATABASE [Warehouse] SET QUERY_STORE = ON (OPERATION_MODE = READ_WRITE, MAX_STORAGE_SIZE_MB = 1024);
ALTER DATABASE [Warehouse] ADD FILEGROUP [FG_2025];
ALTER DATABASE [Warehouse] ADD FILE (NAME = N'Warehouse_2025', FILENAME = N'E:\SQLData\Warehouse_2025.ndf', SIZE = 512MB) TO FILEGROUP [FG_2025];
ALTER DATABASE [Warehouse] MODIFY FILE (NAME = N'Warehouse_log', MAXSIZE = 64GB);
GO
@@@@
IF NOT EXISTS (SELECT 1 FROM sys.server_principals WHERE name = N'wh_loader')
    CREATE LOGIN [wh_loader] WITH PASSWORD = N'Ch4nge!Me#2025', DEFAULT_DATABASE = [Warehouse], CHECK_POLICY = ON, CHECK_EXPIRATION = OFF;
GO
@@@@
CREATE LOGIN [CORP\WH Readers] FROM WINDOWS WITH DEFAULT_DATABASE = [Warehouse];
ALTER LOGIN [wh_loader] ENABLE;
ALTER SERVER ROLE [bulkadmin] ADD MEMBER [wh_loader];
GO
@@@@
USE [Warehouse];
GO
@@@@
CREATE USER [wh_loader] FOR LOGIN [wh_loader] WITH DEFAULT_SCHEMA = [stage];
CREATE USER [CORP\WH Readers] FOR LOGIN [CORP\WH Readers];
CREATE USER [report_svc] WITHOUT LOGIN;
CREATE ROLE [wh_reader] AUTHORIZATION [dbo];
ALTER ROLE [wh_reader] ADD MEMBER [CORP\WH Readers];
ALTER ROLE [db_datareader] ADD MEMBER [report_svc];
GO
@@@@
CREATE SCHEMA [stage] AUTHORIZATION [dbo];
GO
@@@@
CREATE SCHEMA [mart] AUTHORIZATION [dbo];
GO
@@@@
GRANT SELECT ON SCHEMA::[mart] TO [wh_reader];
GRANT INSERT, UPDATE, DELETE, ALTER ON SCHEMA::[stage] TO [wh_loader];
DENY DELETE ON OBJECT::[mart].[FactSales] TO [wh_reader];
REVOKE ALTER ON SCHEMA::[stage] FROM [wh_loader] CASCADE;
GRANT EXECUTE ON TYPE::[stage].[SaleRows] TO [wh_loader];
GO
@@@@
CREATE PARTITION FUNCTION [pfSaleMonth] (date)
AS RANGE RIGHT FOR VALUES ('2024-01-01', '2024-02-01', '2024-03-01', '2024-04-01');
GO
@@@@
CREATE PARTITION SCHEME [psSaleMonth]
AS PARTITION [pfSaleMonth] TO ([FG_Archive], [FG_Archive], [PRIMARY], [PRIMARY], [FG_2025]);
GO
@@@@
ALTER PARTITION SCHEME [psSaleMonth] NEXT USED [FG_2025];
ALTER PARTITION FUNCTION [pfSaleMonth]() SPLIT RANGE ('2024-05-01');
ALTER PARTITION FUNCTION [pfSaleMonth]() MERGE RANGE ('2024-01-01');
GO
@@@@
CREATE SEQUENCE [mart].[SaleKeySeq] AS bigint START WITH 1 INCREMENT BY 1 MINVALUE 1 NO MAXVALUE CACHE 1000;
GO
@@@@
CREATE TABLE [mart].[FactSales]
(
    [SaleKey]      bigint         NOT NULL CONSTRAINT [DF_FactSales_SaleKey] DEFAULT (NEXT VALUE FOR [mart].[SaleKeySeq]),
    [SaleDate]     date           NOT NULL,
    [StoreKey]     int            NOT NULL,
    [ProductKey]   int            NOT NULL,
    [Quantity]     decimal(12, 3) NOT NULL,
    [Amount]       money          NOT NULL,
    [LineTotal]    AS ([Quantity] * [Amount]) PERSISTED,
    [Details]      xml            NULL,
    [LoadedAt]     datetime2(3)   NOT NULL CONSTRAINT [DF_FactSales_LoadedAt] DEFAULT (SYSUTCDATETIME()),
    CONSTRAINT [PK_FactSales] PRIMARY KEY CLUSTERED ([SaleDate] ASC, [SaleKey] ASC)
        WITH (DATA_COMPRESSION = PAGE, FILLFACTOR = 95) ON [psSaleMonth] ([SaleDate])
) ON [psSaleMonth] ([SaleDate]);
GO
@@@@
CREATE TYPE [stage].[SaleRows] AS TABLE
(
    [SaleDate] date NOT NULL,
    [StoreKey] int NOT NULL,
    [Amount] money NOT NULL,
    INDEX [IX_SaleRows] NONCLUSTERED ([StoreKey])
);
GO
@@@@
CREATE NONCLUSTERED INDEX [IX_FactSales_Store] ON [mart].[FactSales] ([StoreKey], [SaleDate])
    INCLUDE ([Amount], [Quantity])
    WHERE [Quantity] > 0
    WITH (PAD_INDEX = OFF, SORT_IN_TEMPDB = ON, ONLINE = ON, DATA_COMPRESSION = ROW, MAXDOP = 4)
    ON [psSaleMonth] ([SaleDate]);
CREATE NONCLUSTERED COLUMNSTORE INDEX [NCCI_FactSales] ON [mart].[FactSales] ([SaleDate], [StoreKey], [ProductKey], [Amount]);
CREATE UNIQUE INDEX [UX_FactSales_Key] ON [mart].[FactSales] ([SaleKey], [SaleDate]) WITH (IGNORE_DUP_KEY = ON);
CREATE PRIMARY XML INDEX [PXML_FactSales_Details] ON [mart].[FactSales] ([Details]);
ALTER INDEX [IX_FactSales_Store] ON [mart].[FactSales] REBUILD PARTITION = 3 WITH (ONLINE = ON, SORT_IN_TEMPDB = ON);
ALTER INDEX ALL ON [mart].[FactSales] REORGANIZE WITH (LOB_COMPACTION = ON);
ALTER INDEX [UX_FactSales_Key] ON [mart].[FactSales] DISABLE;
GO
@@@@
CREATE STATISTICS [ST_FactSales_Product] ON [mart].[FactSales] ([ProductKey], [StoreKey]) WITH FULLSCAN, NORECOMPUTE;
UPDATE STATISTICS [mart].[FactSales] [ST_FactSales_Product] WITH SAMPLE 25 PERCENT;
UPDATE STATISTICS [mart].[FactSales] WITH FULLSCAN, ALL;
DROP STATISTICS [mart].[FactSales].[ST_FactSales_Product];
GO
@@@@
CREATE SYNONYM [dbo].[Sales] FOR [Warehouse].[mart].[FactSales];
CREATE SYNONYM [stage].[RemoteStores] FOR [HQSRV].[Retail].[dbo].[Stores];
GO
@@@@
CREATE OR ALTER PROCEDURE [stage].[LoadSales]
    @Rows [stage].[SaleRows] READONLY,
    @BatchId int,
    @Loaded int = NULL OUTPUT
WITH EXECUTE AS OWNER
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @msg nvarchar(2048);
    BEGIN TRY
        BEGIN TRANSACTION LoadBatch WITH MARK N'Sales load';
        IF EXISTS (SELECT 1 FROM @Rows WHERE [Amount] < 0)
            RAISERROR (N'Batch %d has negative amounts', 16, 1, @BatchId) WITH NOWAIT;
        INSERT INTO [mart].[FactSales] WITH (TABLOCK) ([SaleDate], [StoreKey], [ProductKey], [Quantity], [Amount])
        SELECT r.[SaleDate], r.[StoreKey], 0, 1, r.[Amount]
        FROM @Rows AS r;
        SET @Loaded = @@ROWCOUNT;
        SAVE TRANSACTION AfterInsert;
        IF @Loaded = 0
            ROLLBACK TRANSACTION AfterInsert;
        COMMIT TRANSACTION LoadBatch;
    END TRY
    BEGIN CATCH
        IF XACT_STATE() <> 0 ROLLBACK TRANSACTION LoadBatch;
        SET @msg = CONCAT(N'LoadSales failed (', ERROR_NUMBER(), N'): ', ERROR_MESSAGE());
        THROW 51000, @msg, 1;
    END CATCH
END
GO
@@@@
CREATE OR ALTER FUNCTION [mart].[StoreSalesByMonth] (@StoreKey int)
RETURNS TABLE
WITH SCHEMABINDING
AS
RETURN
(
    SELECT DATEFROMPARTS(YEAR(f.[SaleDate]), MONTH(f.[SaleDate]), 1) AS [Month], SUM(f.[Amount]) AS [Total]
    FROM [mart].[FactSales] AS f
    WHERE f.[StoreKey] = @StoreKey
    GROUP BY DATEFROMPARTS(YEAR(f.[SaleDate]), MONTH(f.[SaleDate]), 1)
);
GO
@@@@
DECLARE @x xml = N'<sale store="12"><line sku="A1" qty="2"/><line sku="B7" qty="1"/></sale>';
SELECT @x.value('(/sale/@store)[1]', 'int') AS StoreKey,
       l.c.value('@sku', 'varchar(20)') AS Sku,
       l.c.value('@qty', 'int') AS Qty
FROM @x.nodes('/sale/line') AS l(c)
WHERE @x.exist('/sale/line[@qty > 0]') = 1;
SET @x.modify('insert <line sku="C3" qty="5"/> into (/sale)[1]');
SELECT f.[SaleKey], f.[Details].query('/detail/promo') AS Promo
FROM [mart].[FactSales] AS f
WHERE f.[Details].exist('/detail/promo') = 1;
GO
@@@@
BEGIN TRAN CleanupStage;
    DELETE TOP (5000) FROM [stage].[SalesRaw] WHERE [LoadedAt] < DATEADD(DAY, -30, SYSUTCDATETIME());
    IF @@ROWCOUNT = 0
        RAISERROR ('Nothing to clean', 10, 1);
COMMIT TRAN CleanupStage;
GO
@@@@
ALTER TABLE [mart].[FactSales] SWITCH PARTITION 1 TO [mart].[FactSalesArchive] PARTITION 1;
ALTER TABLE [mart].[FactSales] REBUILD PARTITION = ALL WITH (DATA_COMPRESSION = PAGE ON PARTITIONS (1 TO 2));
ALTER TABLE [mart].[FactSales] SET (LOCK_ESCALATION = AUTO);
ALTER TABLE [mart].[FactSales] ADD CONSTRAINT [CK_FactSales_Qty] CHECK ([Quantity] <> 0);
ALTER TABLE [mart].[FactSales] NOCHECK CONSTRAINT [CK_FactSales_Qty];
ALTER TABLE [mart].[FactSales] WITH CHECK CHECK CONSTRAINT ALL;
TRUNCATE TABLE [mart].[FactSalesArchive] WITH (PARTITIONS (1, 3 TO 5));
GO
@@@@
EXEC sp_addextendedproperty @name = N'MS_Description', @value = N'Sales fact, one row per receipt line',
     @level0type = N'SCHEMA', @level0name = N'mart', @level1type = N'TABLE', @level1name = N'FactSales';
EXEC sys.sp_configure N'show advanced options', 1;
RECONFIGURE WITH OVERRIDE;
EXEC msdb.dbo.sp_add_job @job_name = N'Warehouse nightly', @enabled = 1;
DBCC CHECKDB (N'Warehouse') WITH NO_INFOMSGS, ALL_ERRORMSGS;
BACKUP DATABASE [Warehouse] TO DISK = N'B:\Backup\Warehouse_full.bak' WITH COMPRESSION, CHECKSUM, INIT, STATS = 10;
BACKUP LOG [Warehouse] TO DISK = N'B:\Backup\Warehouse_log.trn' WITH COMPRESSION;
GO
@@@@
IF OBJECT_ID(N'tempdb..#sizes') IS NOT NULL DROP TABLE #sizes;
CREATE TABLE #sizes (name sysname, rows bigint, reserved varchar(30), data varchar(30), index_size varchar(30), unused varchar(30));
INSERT INTO #sizes EXEC sp_spaceused N'mart.FactSales';
SELECT * FROM #sizes ORDER BY rows DESC;
DROP TABLE #sizes;
GO
@@@@
ALTER DATABASE [Warehouse] SET SINGLE_USER WITH ROLLBACK AFTER 30 SECONDS;
ALTER DATABASE [Warehouse] SET MULTI_USER;
DROP SYNONYM IF EXISTS [dbo].[Sales];
DROP SEQUENCE IF EXISTS [mart].[SaleKeySeq];
DROP USER IF EXISTS [report_svc];
GO
